// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the tests of the game rules: a clock moved by hand, a record of everything
// a game could change, and playing a route with arrows as a player would, switching to
// a view that holds each step first.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/maze_record.h"
#include "common/maze_route.h"
#include "common/maze_state.h"
#include "game/game.h"

namespace game_test {

// A clock the test moves by hand; starts at an arbitrary point of steady time.
struct TDrivenClock {
  TClock::time_point Now = TClock::time_point{} + std::chrono::hours(1000);
  int Readings = 0;

  void Advance(std::chrono::milliseconds by) { Now += by; }
  TClockSource Source() {
    return [this] {
      ++Readings;
      return Now;
    };
  }
};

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

// The arrow that takes `step` in `view`, or none when neither of the view's axes is
// the step's. Left/Right run along the first axis, Up/Down along the second.
inline std::optional<TArrow> ArrowFor(uint8_t view, const route_test::TStep& step) {
  const auto [first, second] = ViewAxes[view];
  if (step.Axis == first) return step.Sign > 0 ? TArrow::Right : TArrow::Left;
  if (step.Axis == second) return step.Sign > 0 ? TArrow::Up : TArrow::Down;
  return std::nullopt;
}

// Plays `steps` with arrows, selecting a view that holds each step where the current
// one does not; beforeLast runs before the last arrow. Returns the result of the last
// arrow, or nothing (with a failure recorded) when an arrow did not step as planned.
inline std::optional<TMoveResult> PlayByArrows(TGame& game, const std::vector<route_test::TStep>& steps,
                                               const std::function<void()>& beforeLast = nullptr,
                                               int* viewSwitches = nullptr) {
  std::optional<TMoveResult> last;
  for (size_t i = 0; i < steps.size(); ++i) {
    const route_test::TStep& step = steps[i];
    if (!ArrowFor(game.ViewIndex(), step)) {
      const uint8_t view = route_test::ViewHolding(step.Axis, game.Maze().MazeDims);
      EXPECT_TRUE(game.SelectView(view)) << "view " << int{view} << " was refused";
      if (viewSwitches) ++*viewSwitches;
    }
    if (i + 1 == steps.size() && beforeLast) beforeLast();
    const std::optional<TArrow> arrow = ArrowFor(game.ViewIndex(), step);
    if (!arrow) {
      ADD_FAILURE() << "no view holds axis " << int{step.Axis};
      return std::nullopt;
    }
    const TMazePoint before = game.Maze().CurPos;
    last = game.PressArrow(*arrow);
    TMazePoint expected = before;
    expected[step.Axis] = static_cast<uint8_t>(expected[step.Axis] + step.Sign);
    if (!SamePoint(game.Maze().CurPos, expected) || last->From != before || last->To != expected) {
      ADD_FAILURE() << "step " << i << " along axis " << int{step.Axis} << " did not move the player";
      return std::nullopt;
    }
  }
  return last;
}

}  // namespace game_test
