// SPDX-License-Identifier: MIT
// Whole games by the rules alone, as a player plays them: a start from the settings and
// a seed, the shortest way by arrows with view switches, the clock, the finish with its
// time, and the next game of the same setting.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "common/maze_route.h"
#include "game/game.h"
#include "game_test_support.h"

namespace {

using namespace std::chrono_literals;
using game_test::StartGame;

struct TPlayCase {
  uint8_t Dims, Size;
  uint32_t Seed;
};

class GamePlay : public ::testing::TestWithParam<TPlayCase> {
 protected:
  void TearDown() override {
    if (HasFailure()) std::cerr << "maze seed: " << GetParam().Seed << "\n";
  }

  // Plays the shortest way with arrows; just before the last step the clock is set
  // `seconds` (and a little) after the start and ticks.
  TMoveResult PlayTo(int seconds, int* viewSwitches = nullptr) {
    const std::vector<route_test::TStep> route = route_test::ShortestRoute(Game.Maze());
    EXPECT_FALSE(route.empty()) << "the destination cannot be reached";
    const TClock::time_point start = Game.StartTime();
    const std::optional<TMoveResult> last = game_test::PlayByArrows(
        Game, route,
        [&] {
          Clock.Now = start + std::chrono::seconds(seconds) + 400ms;
          EXPECT_EQ(Game.Tick(), seconds);
        },
        viewSwitches);
    return last.value_or(TMoveResult{});
  }

  TDrivenClock Clock;
  TGame Game{Clock.Source()};
};

TEST_P(GamePlay, ShortestWayByArrowsFinishesWithTheTimeShownAndTheNextGameBeginsAfresh) {
  const TPlayCase c = GetParam();
  ASSERT_TRUE(StartGame(Game, TGameSettings{c.Dims, c.Size}, c.Seed));
  const TMazePoint end = Game.Maze().EndPos;
  int viewSwitches = 0;
  const TMoveResult last = PlayTo(7, &viewSwitches);
  if (c.Dims > 2) {
    EXPECT_GT(viewSwitches, 0) << "the route never left the first view";
  }
  EXPECT_EQ(last.Outcome, TMoveOutcome::Finished);
  EXPECT_EQ(last.Seconds, 7);
  EXPECT_EQ(last.To, end);
  EXPECT_EQ(Game.Maze().CurPos, end);
  EXPECT_FALSE(Game.Playing());
  EXPECT_TRUE(Game.CanStart());

  // A slower game of the same setting, from the next seed.
  Clock.Advance(1min);
  ASSERT_TRUE(StartGame(Game, TGameSettings{c.Dims, c.Size}, c.Seed + 1));
  EXPECT_EQ(Game.ShownSeconds(), 7) << "the last time stays on show until the first tick";
  EXPECT_EQ(Game.ViewIndex(), 0);
  const TMoveResult second = PlayTo(9);
  EXPECT_EQ(second.Outcome, TMoveOutcome::Finished);
  EXPECT_EQ(second.Seconds, 9);
}

INSTANTIATE_TEST_SUITE_P(Axes, GamePlay,
                         ::testing::Values(TPlayCase{2, 8, 11}, TPlayCase{3, 5, 22}, TPlayCase{4, 4, 33},
                                           TPlayCase{4, 10, 5}),
                         [](const auto& info) {
                           return std::to_string(info.param.Dims) + "AxesSize" +
                                  std::to_string(info.param.Size);
                         });

}  // namespace
