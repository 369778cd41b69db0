// SPDX-License-Identifier: MIT
#pragma once

// A shortest way through a game's maze found by breadth-first search over the passage
// bits of its cells, for tests that play a game to its end.

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "maze/game_state.h"

namespace route_test {

struct TStep {
  uint8_t Axis;
  int8_t Sign;
};

// The steps from CurPos to EndPos along open passages; empty when EndPos cannot be
// reached (or is CurPos).
inline std::vector<TStep> ShortestRoute(const TGameState& game) {
  std::vector<int> cameBy(MaxCellCount, -1);  // direction code of the step into the cell
  std::deque<TMazePoint> queue{game.CurPos};
  cameBy[TGameState::FlatIndex(game.CurPos)] = 8;  // the start: reached by no step
  while (!queue.empty() && !SamePoint(queue.front(), game.EndPos)) {
    const TMazePoint p = queue.front();
    queue.pop_front();
    for (uint8_t code = 0; code < 2 * AxisCount; ++code) {
      if (!HasBit(game.Cell(p), code)) continue;
      TMazePoint next = p;
      next[DirAxis(code)] = static_cast<uint8_t>(next[DirAxis(code)] + DirSign(code));
      int& seen = cameBy[TGameState::FlatIndex(next)];
      if (seen >= 0) continue;
      seen = code;
      queue.push_back(next);
    }
  }
  std::vector<TStep> steps;
  if (queue.empty()) return steps;
  for (TMazePoint p = game.EndPos; !SamePoint(p, game.CurPos);) {
    const auto code = static_cast<uint8_t>(cameBy[TGameState::FlatIndex(p)]);
    steps.insert(steps.begin(), TStep{DirAxis(code), DirSign(code)});
    p[DirAxis(code)] = static_cast<uint8_t>(p[DirAxis(code)] - DirSign(code));
  }
  return steps;
}

}  // namespace route_test
