// SPDX-License-Identifier: MIT
// When the clock's figure changes, against a reference clock that ticks every 100 ms from
// the start: the sleeping clock wakes only for those changes and shows the same figures.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/game_clock.h"
#include "shown_seconds_cases.h"

namespace {

using namespace std::chrono_literals;
using TElapsed = TClock::duration;

TEST(ClockChanges, SecondsShownTakesTheMagnitudeOfAnyElapsedTime) {
  for (const clock_test::TShownCase& c : clock_test::ShownCases) {
    SCOPED_TRACE(testing::Message() << c.Elapsed.count() << " ns");
    EXPECT_EQ(SecondsShown(c.Elapsed), c.Shown);
  }
  // Times no clock can run to from a start, at the ends of the range.
  EXPECT_EQ(SecondsShown(TElapsed::max()), 99999);
  EXPECT_EQ(SecondsShown(TElapsed::min()), 99999);
}

TEST(ClockChanges, NextChangeIsTheFirstTickThenEachWholeSecond) {
  const struct {
    TElapsed Elapsed;
    std::optional<TElapsed> Next;
  } cases[] = {
      {0ns, 100ms},
      {99999999ns, 100ms},
      {-5s, 100ms},
      {100ms, 1s},
      {999ms, 1s},
      {1s, 2s},
      {1001ms, 2s},
      {12999ms, 13s},
      {99998s, 99999s},
      {99998999ms, 99999s},
      {99999s, std::nullopt},
      {100000s, std::nullopt},
      {24h * 400, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Elapsed.count() << " ns");
    EXPECT_EQ(NextFigureChange(c.Elapsed), c.Next);
  }
}

// Worked out by hand: the time to the change (NextFigureChange) rounded up to whole
// milliseconds, at most 1000, plus one.
TEST(ClockChanges, SleepBeforeTickEndsAMillisecondPastTheChangeAndAtMostASecondOn) {
  const struct {
    TElapsed Elapsed;
    std::optional<std::chrono::milliseconds> Sleep;
  } cases[] = {
      {0ns, 101ms},       // the first tick, 100 ms on
      {500us, 101ms},     // 99.5 ms to it, rounded up
      {99999999ns, 2ms},  // a nanosecond to it
      {100ms, 901ms},     // then the whole second
      {1001ms, 1000ms},   // 999 ms to the next one
      {4750ms, 251ms},    // a late tick aims at 5 s
      {-5s, 1001ms},      // a clock run backwards: 5.1 s to the first tick, a second at most
      {99998999ms, 2ms},  // the last change, to 99999
      {99999s, std::nullopt}, {24h * 400, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Elapsed.count() << " ns");
    EXPECT_EQ(SleepBeforeTick(c.Elapsed), c.Sleep);
  }
}

// The reference ticks at k * 100 ms, k = 1, 2, ..., each tick showing k div 10: the
// whole seconds of k tenths. The clock wakes only at the moments NextFigureChange names,
// starting from the game's start. At every tick moment of the reference, the figure the
// clock shows (its last wake's) must be the reference's, and before the first tick
// neither shows anything of this game.
TEST(ClockChanges, SleepingClockShowsWhatTheTenthTickShowedAtEveryTick) {
  std::vector<TElapsed> wakes;
  for (std::optional<TElapsed> at = NextFigureChange(0ns); at && *at <= 30s; at = NextFigureChange(*at)) {
    wakes.push_back(*at);
  }
  size_t woken = 0;
  std::optional<int32_t> shown;
  for (int64_t tick = 0; tick <= 300; ++tick) {
    const TElapsed now = tick * 100ms;
    while (woken < wakes.size() && wakes[woken] <= now) shown = SecondsShown(wakes[woken++]);
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    if (tick == 0) {
      EXPECT_EQ(shown, std::nullopt) << "nothing before the first tick";
    } else {
      EXPECT_EQ(shown, tick / 10);
    }
  }
  // 100 ms, then every whole second up to 30 s: 31 wakes where the reference makes 300.
  EXPECT_EQ(wakes.size(), 31u);
}

// Near the limit: the last change is to 99999, and then the clock never wakes again.
TEST(ClockChanges, FigureStopsChangingAtTheLimit) {
  TElapsed at = 99997s + 400ms;
  std::vector<int32_t> figures;
  for (std::optional<TElapsed> next = NextFigureChange(at); next; next = NextFigureChange(*next)) {
    figures.push_back(SecondsShown(*next));
    ASSERT_LT(figures.size(), 10u) << "the clock keeps waking after the limit";
  }
  EXPECT_EQ(figures, (std::vector<int32_t>{99998, 99999}));
}

}  // namespace
