// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the tests of the game rules: a record of everything a game could change,
// a start and an arrow as the main window makes them, and playing a route with arrows as
// a player would.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/driven_clock.h"
#include "common/maze_record.h"
#include "common/maze_route.h"
#include "common/maze_state.h"
#include "common/route_play.h"
#include "game/game.h"

namespace game_test {

// The four arrow keys.
inline const TArrow AllArrows[] = {TArrow::Left, TArrow::Up, TArrow::Right, TArrow::Down};

// Everything of a game that a key, a tick or a refused start could change.
struct TGameRecord : TMazeRecord {
  std::optional<int32_t> Shown;
  TClock::time_point StartTime;

  explicit TGameRecord(const TGame& game)
      : TMazeRecord(game.Maze(), game.ViewIndex(), game.Playing()),
        Shown(game.ShownSeconds()),
        StartTime(game.StartTime()) {}

  void ExpectSame(const TGameRecord& o) const {
    ExpectSameMaze(o);
    EXPECT_EQ(Shown, o.Shown);
    EXPECT_TRUE(StartTime == o.StartTime) << "the clock was started anew";
  }
};

// A game started as the main window starts it: the maze, then the clock.
inline bool StartGame(TGame& game, const TGameSettings& settings, uint32_t seed) {
  return game.NewMaze(settings, seed) && game.Begin();
}

// An arrow key as the main window forwards it: the step of the current view, tried.
inline TMoveResult PressArrow(TGame& game, TArrow arrow) {
  const TAxisStep step = game.ArrowStep(arrow);
  return game.TryMove(step.Axis, step.Sign);
}

// Plays `steps` with arrows (route_test::PlayRoute); beforeLast runs before the last
// arrow. Returns the result of the last arrow, or nothing (with a failure recorded) when
// an arrow did not step as planned or reported another step than it took.
inline std::optional<TMoveResult> PlayByArrows(TGame& game, const std::vector<route_test::TStep>& steps,
                                               const std::function<void()>& beforeLast = nullptr,
                                               int* viewSwitches = nullptr) {
  std::optional<TMoveResult> last;
  bool reportedAsTaken = true;
  const route_test::TRoutePlayer player{
      [&] { return game.ViewIndex(); },
      [&] { return game.Maze().MazeDims; },
      [&](uint8_t view) { game.SelectView(view); },
      [&](TArrow arrow) {
        const TMazePoint before = game.Maze().CurPos;
        last = PressArrow(game, arrow);
        reportedAsTaken = reportedAsTaken && last->From == before && last->To == game.Maze().CurPos;
      },
      [&] { return game.Maze().CurPos; },
  };
  if (!route_test::PlayRoute(player, steps, beforeLast, viewSwitches)) return std::nullopt;
  if (!reportedAsTaken) {
    ADD_FAILURE() << "an arrow reported another step than it took";
    return std::nullopt;
  }
  return last;
}

}  // namespace game_test
