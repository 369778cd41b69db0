// SPDX-License-Identifier: MIT
// The main window's clock against a driven clock: its timer fires as a real one would,
// at the moment it was armed for, and at every tick moment of a reference clock (a tick
// every 100 ms from the start) the label shows what the reference shows.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/child.h"
#include "common/main_window_probe.h"
#include "common/maze_route.h"
#include "ui/auto_size_label.h"
#include "windows/game_flow_test_support.h"
#include "windows/main_window.h"

namespace {

using namespace std::chrono_literals;
using TTime = TClock::time_point;

class MainWindowClock : public ::testing::Test {
 protected:
  void SetUp() override {
    Window.Links.RunSettings = [] { return std::optional<TGameSettings>(TGameSettings{2, 3}); };
    Window.Links.ShowScores = [this](uint8_t, uint8_t, int32_t seconds) {
      Recorded.push_back(seconds);
      return false;
    };
    Window.show();
  }

  QTimer* Timer() { return Child<QTimer>(Window, "Timer"); }
  std::string Shown() { return Child<TAutoSizeLabel>(Window, "LTime")->text().toStdString(); }

  void Start() {
    Window.BStartClick();
    ASSERT_TRUE(PlayingOf(Window));
    Start_ = ArmedAt = Clock.Now;
  }

  // Moves the driven clock to `until`, firing the timer on the way whenever the moment
  // it was last armed for comes, as the event loop would: the tick sees the clock at
  // that moment and arms the timer anew from there.
  void RunUntil(TTime until) {
    while (Timer()->isActive() && ArmedAt + std::chrono::milliseconds(Timer()->interval()) <= until) {
      ASSERT_TRUE(Timer()->isSingleShot()) << "a repeating timer wakes whether or not the figure changes";
      Clock.Now = ArmedAt + std::chrono::milliseconds(Timer()->interval());
      Wakes.push_back(Clock.Now - Start_);
      Window.TimerTimer();
      ArmedAt = Clock.Now;
    }
    Clock.Now = until;
  }

  TDrivenClock Clock;
  TFMain Window{TestEnv(Clock.Source(), [] { return 5u; })};
  TTime Start_{}, ArmedAt{};
  std::vector<TTime::duration> Wakes;
  std::vector<int32_t> Recorded;
};

// The reference's tick k (k >= 1) comes at k * 100 ms and shows k div 10; before the
// first one the label keeps what it holds (the first game's label holds six spaces). The
// window's clock changes the figure within a millisecond after each such moment, never
// before: just before tick k it shows what tick k - 1 shows, just after what tick k shows.
TEST_F(MainWindowClock, LabelShowsWhatTheTenthOfASecondTickShowedAtEachOfItsTicks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const auto referenceFigure = [](int tick) {
    return tick == 0 ? std::string(6, ' ') : std::to_string(tick / 10);
  };
  for (int tick = 1; tick <= 45; ++tick) {
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + tick * 100ms - 1ms));
    EXPECT_EQ(Shown(), referenceFigure(tick - 1)) << "just before the tick";
    ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + tick * 100ms + 2ms));
    EXPECT_EQ(Shown(), referenceFigure(tick)) << "just after the tick";
  }
  EXPECT_EQ(Wakes, (std::vector<TTime::duration>{101ms, 1001ms, 2001ms, 3001ms, 4001ms}))
      << "the clock wakes for the first tick and then once a second";
}

// Near the limit the figure changes to 99999 and the clock stops waking; a tick moment
// of the reference, 100 ms after a whole second, shows that second.
TEST_F(MainWindowClock, ClockSleepsForGoodAtTheLimit) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + 99997s + 100ms));
  EXPECT_EQ(Shown(), "99997");
  ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + 99998s + 500ms));
  EXPECT_EQ(Shown(), "99998");
  ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + 99999s + 2ms));
  EXPECT_EQ(Shown(), "99999");
  EXPECT_FALSE(Timer()->isActive()) << "nothing left to show, yet the clock is armed";
}

// An event loop that stalls past several changes catches up with one tick, which shows
// the figure of its own moment and aims at the next whole second from there.
TEST_F(MainWindowClock, LateTickShowsItsOwnMomentAndAimsAtTheNextSecond) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + 102ms));  // the first tick, a millisecond after its moment
  Clock.Now = Start_ + 4750ms;                        // the tick due at 1 s comes only now
  Window.TimerTimer();
  ArmedAt = Clock.Now;
  EXPECT_EQ(Shown(), "4");
  EXPECT_EQ(Timer()->interval(), 251) << "the next change is at 5 s, and the tick a millisecond after";
  ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + 5s + 2ms));
  EXPECT_EQ(Shown(), "5");
}

// At most twice a second over a long idle game: the first tick and then one wake for
// each second.
TEST_F(MainWindowClock, IdleGameWakesAtMostTwiceASecond) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + 600s));
  ASSERT_FALSE(Wakes.empty());
  for (size_t i = 2; i < Wakes.size(); ++i) {
    EXPECT_GT(Wakes[i] - Wakes[i - 2], 1s) << "three wakes within a second, the last at "
                                           << std::chrono::duration<double>(Wakes[i]).count() << " s";
  }
  EXPECT_EQ(Wakes.size(), 600u) << "the first tick and then one for each of 599 seconds";
}

// The finish records the figure on the label, and the clock sleeps from then on.
TEST_F(MainWindowClock, FinishBetweenWakesRecordsTheFigureShownAndStopsTheClock) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(RunUntil(Start_ + 12999ms));
  route_test::PlayByKeys(Window, route_test::ShortestRoute(MazeOf(Window)));
  ASSERT_FALSE(PlayingOf(Window));
  EXPECT_EQ(Recorded, std::vector<int32_t>{12});
  EXPECT_FALSE(Timer()->isActive());
}

}  // namespace
