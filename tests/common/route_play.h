// SPDX-License-Identifier: MIT
#pragma once

// Playing a route as a player would, for the rules' tests (arrows given to the game)
// and the windows' (key events): a view that holds each step is chosen first, then the
// arrow that takes it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/maze_route.h"
#include "game/game.h"

namespace route_test {

// The arrow that takes `step` in `view`, or none when neither of the view's axes is
// the step's. Left/Right run along the first axis, Down/Up along the second, Right and
// Up toward the larger coordinate.
inline std::optional<TArrow> ArrowFor(uint8_t view, const TStep& step) {
  const auto [first, second] = ViewAxes[view];
  if (step.Axis == first) return step.Sign > 0 ? TArrow::Right : TArrow::Left;
  if (step.Axis == second) return step.Sign > 0 ? TArrow::Up : TArrow::Down;
  return std::nullopt;
}

// What playing a route needs of a game: its view and axis count, a way to select a
// view and to press an arrow, and the player's cell.
struct TRoutePlayer {
  std::function<uint8_t()> View;
  std::function<uint8_t()> Dims;
  std::function<void(uint8_t)> SelectView;
  std::function<void(TArrow)> Press;
  std::function<TMazePoint()> Position;
};

// Plays `steps`, selecting the first view that holds a step where the current one does
// not; beforeLast runs before the last arrow, and *viewSwitches counts the views
// selected. Returns false, with a failure recorded, when a view was not selected or an
// arrow did not take the player one cell along its step.
inline bool PlayRoute(const TRoutePlayer& player, const std::vector<TStep>& steps,
                      const std::function<void()>& beforeLast = nullptr, int* viewSwitches = nullptr) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const TStep& step = steps[i];
    if (!ArrowFor(player.View(), step)) {
      const uint8_t view = ViewHolding(step.Axis, player.Dims());
      player.SelectView(view);
      if (viewSwitches) ++*viewSwitches;
      if (player.View() != view) {
        ADD_FAILURE() << "view " << int{view} << " was not selected";
        return false;
      }
    }
    if (i + 1 == steps.size() && beforeLast) beforeLast();
    const std::optional<TArrow> arrow = ArrowFor(player.View(), step);
    if (!arrow) {
      ADD_FAILURE() << "no view holds axis " << int{step.Axis};
      return false;
    }
    TMazePoint expected = player.Position();
    expected[step.Axis] = static_cast<uint8_t>(expected[step.Axis] + step.Sign);
    player.Press(*arrow);
    if (!SamePoint(player.Position(), expected)) {
      ADD_FAILURE() << "step " << i << " along axis " << int{step.Axis} << " did not move the player";
      return false;
    }
  }
  return true;
}

}  // namespace route_test
