// SPDX-License-Identifier: MIT
// The clock of a game by the rules alone: whole seconds up to 99999 at every tick, and
// the finish that records the figure last shown.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <vector>

#include "common/maze_route.h"
#include "game/game.h"
#include "game_test_support.h"
#include "shown_seconds_cases.h"

namespace {

using namespace std::chrono_literals;
using game_test::StartGame;

class GameClock : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure()) std::cerr << "maze seed: " << Seed << "\n";
  }

  void Start(uint8_t dims, uint8_t size) {
    ASSERT_TRUE(StartGame(Game, TGameSettings{dims, size}, Seed)) << "no game started";
  }

  // Walks the shortest way to the destination with arrows; the result of the last one.
  TMoveResult Finish(const std::function<void()>& beforeLast = nullptr) {
    const std::vector<route_test::TStep> route = route_test::ShortestRoute(Game.Maze());
    EXPECT_FALSE(route.empty()) << "the destination cannot be reached";
    const std::optional<TMoveResult> last = game_test::PlayByArrows(Game, route, beforeLast);
    EXPECT_TRUE(last && last->Outcome == TMoveOutcome::Finished) << "no finish at the destination";
    return last.value_or(TMoveResult{});
  }

  TDrivenClock Clock;
  uint32_t Seed = 20240607;
  TGame Game{Clock.Source()};
};

TEST_F(GameClock, TicksShowWholeSecondsUpTo99999) {
  ASSERT_NO_FATAL_FAILURE(Start(2, 5));
  const TClock::time_point start = Clock.Now;
  for (const clock_test::TShownCase& c : clock_test::ShownCases) {
    SCOPED_TRACE(testing::Message() << c.Elapsed.count() << " ns");
    Clock.Now = start + c.Elapsed;
    EXPECT_EQ(Game.Tick(), c.Shown);
    EXPECT_EQ(Game.ShownSeconds(), c.Shown);
  }
}

TEST_F(GameClock, TicksOutsideAGameShowNothingNewAndReadNoClock) {
  EXPECT_EQ(Game.Tick(), std::nullopt);
  EXPECT_EQ(Game.ShownSeconds(), std::nullopt);
  EXPECT_EQ(Clock.Readings, 0);

  ASSERT_NO_FATAL_FAILURE(Start(2, 4));
  Clock.Advance(3s);
  ASSERT_EQ(Game.Tick(), 3);
  ASSERT_NO_FATAL_FAILURE(Finish());
  const int readings = Clock.Readings;
  Clock.Advance(10s);
  EXPECT_EQ(Game.Tick(), std::nullopt);
  EXPECT_EQ(Game.ShownSeconds(), 3) << "the final time stays on show";
  EXPECT_EQ(Clock.Readings, readings);
}

// The figure on show is what counts, not a fresh reading at the finish; after 99999
// seconds both stay at 99999.
TEST_F(GameClock, FinishRecordsTheFigureLastShown) {
  const struct {
    std::chrono::milliseconds LastTick, Finish;
    int32_t Recorded;
  } cases[] = {
      {12500ms, 13900ms, 12}, {0ms, 900ms, 0}, {99999s, 100000s + 5s, 99999}, {200000s, 200001s, 99999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "last tick " << c.LastTick.count() << " ms");
    ASSERT_NO_FATAL_FAILURE(Start(2, 4));
    const TClock::time_point start = Clock.Now;
    const TMoveResult last = Finish([&] {
      Clock.Now = start + c.LastTick;
      Game.Tick();
      Clock.Now = start + c.Finish;
    });
    EXPECT_EQ(last.Seconds, c.Recorded);
    EXPECT_EQ(Game.ShownSeconds(), c.Recorded);
  }
}

// Before the first tick the figure on show is none, or the last game's; the finish
// then records this game's own elapsed whole seconds and shows them.
TEST_F(GameClock, FinishBeforeTheFirstTickRecordsThisGamesOwnTime) {
  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  Clock.Advance(40ms);
  EXPECT_EQ(Finish().Seconds, 0) << "the first game took its time from no figure";
  EXPECT_EQ(Game.ShownSeconds(), 0);

  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  Clock.Advance(37s);
  Game.Tick();
  EXPECT_EQ(Finish().Seconds, 37);

  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  EXPECT_EQ(Game.ShownSeconds(), 37) << "the last game's time stays on show until the first tick";
  Clock.Advance(300ms);
  EXPECT_EQ(Finish().Seconds, 0) << "the game inherited the previous game's time";

  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  Clock.Advance(5200ms);  // a stalled event loop: no tick came
  EXPECT_EQ(Finish().Seconds, 5);
  EXPECT_EQ(Game.ShownSeconds(), 5);
}

// The sleep before the next tick is measured from the game's own start, and only a game
// that runs has one.
TEST_F(GameClock, SleepBeforeTickRunsFromTheGamesStartAndOnlyDuringAGame) {
  EXPECT_EQ(Game.SleepBeforeTick(), std::nullopt) << "before the first game";
  EXPECT_EQ(Clock.Readings, 0);
  Clock.Advance(1h);
  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  EXPECT_EQ(Game.SleepBeforeTick(), 101ms);
  Clock.Advance(4750ms);
  EXPECT_EQ(Game.SleepBeforeTick(), 251ms);
  ASSERT_NO_FATAL_FAILURE(Finish());
  const int readings = Clock.Readings;
  EXPECT_EQ(Game.SleepBeforeTick(), std::nullopt) << "after the finish";
  EXPECT_EQ(Clock.Readings, readings) << "a finished game read the clock";
}

TEST_F(GameClock, EachStartRestartsTheClockFromItsOwnReading) {
  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  const TClock::time_point first = Clock.Now;
  EXPECT_TRUE(Game.StartTime() == first);
  Clock.Advance(8s);
  ASSERT_NO_FATAL_FAILURE(Finish());
  Clock.Advance(1h);
  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  EXPECT_TRUE(Game.StartTime() == first + 8s + 1h);
  Clock.Advance(2500ms);
  EXPECT_EQ(Game.Tick(), 2);
}

}  // namespace
