// SPDX-License-Identifier: MIT
// Giving up by the rules alone: the running game ends where it stands, with its clock
// stopped and no time to record, and a new game can start; outside a game nothing
// happens.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "common/maze_route.h"
#include "game/game.h"
#include "game_test_support.h"

namespace {

using namespace std::chrono_literals;
using game_test::AllArrows;
using game_test::PressArrow;
using game_test::StartGame;
using game_test::TGameRecord;

class GameGiveUp : public ::testing::Test {
 protected:
  // A 3-axis game, two steps along its shortest way, its clock showing 5 seconds.
  void StartAndWalk() {
    ASSERT_TRUE(StartGame(Game, TGameSettings{3, 5}, 31));
    const std::vector<route_test::TStep> route = route_test::ShortestRoute(Game.Maze());
    ASSERT_GT(route.size(), 2U);
    for (size_t i = 0; i < 2; ++i) {
      ASSERT_EQ(Game.TryMove(route[i].Axis, route[i].Sign).Outcome, TMoveOutcome::Moved);
    }
    Clock.Now = Game.StartTime() + 5s + 300ms;
    ASSERT_EQ(Game.Tick(), 5);
  }

  TDrivenClock Clock;
  TGame Game{Clock.Source()};
};

TEST_F(GameGiveUp, EndsTheGameWhereItStandsWithItsClockStopped) {
  StartAndWalk();
  TGameRecord expected(Game);
  expected.Playing = false;

  ASSERT_TRUE(Game.GiveUp());
  EXPECT_FALSE(Game.Playing());
  TGameRecord(Game).ExpectSame(expected);

  // The clock shows what it showed, however long the board then stays.
  Clock.Advance(1h);
  EXPECT_EQ(Game.Tick(), std::nullopt);
  EXPECT_EQ(Game.SleepBeforeTick(), std::nullopt);
  EXPECT_EQ(Game.ShownSeconds(), 5);

  for (TArrow arrow : AllArrows) {
    EXPECT_EQ(PressArrow(Game, arrow).Outcome, TMoveOutcome::Ignored);
  }
  TGameRecord(Game).ExpectSame(expected);
}

TEST_F(GameGiveUp, LeavesTheViewsToSwitchAndANewGameToStartAfresh) {
  StartAndWalk();
  ASSERT_TRUE(Game.GiveUp());
  EXPECT_TRUE(Game.SelectView(2));
  EXPECT_EQ(Game.ViewIndex(), 2);

  EXPECT_TRUE(Game.CanStart());
  Clock.Advance(1min);
  ASSERT_TRUE(StartGame(Game, TGameSettings{2, 4}, 32));
  EXPECT_TRUE(Game.Playing());
  EXPECT_EQ(Game.StartTime(), Clock.Now) << "the new game's clock did not start now";
  EXPECT_EQ(Game.ShownSeconds(), 5) << "the last figure stays on show until the first tick";
  Clock.Advance(2s + 100ms);
  EXPECT_EQ(Game.Tick(), 2);
}

// A game given up is over, as a finished one is: a second give-up finds none.
TEST_F(GameGiveUp, DoesNothingWithoutARunningGame) {
  const auto expectNothing = [this](const char* when) {
    SCOPED_TRACE(when);
    const TGameRecord before(Game);
    EXPECT_FALSE(Game.GiveUp());
    TGameRecord(Game).ExpectSame(before);
  };
  expectNothing("before the first game");

  ASSERT_TRUE(Game.NewMaze(TGameSettings{2, 3}, 7));
  expectNothing("with a new maze not yet begun");
  EXPECT_TRUE(Game.Begin()) << "giving up before the start spoilt the start";

  ASSERT_TRUE(Game.GiveUp());
  expectNothing("after giving up");

  ASSERT_TRUE(StartGame(Game, TGameSettings{2, 3}, 8));
  for (const route_test::TStep& step : route_test::ShortestRoute(Game.Maze())) {
    Game.TryMove(step.Axis, step.Sign);
  }
  ASSERT_FALSE(Game.Playing()) << "the game did not finish at the destination";
  expectNothing("after a finish");
}

}  // namespace
