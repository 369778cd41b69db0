// SPDX-License-Identifier: MIT
#pragma once

// The shortest way between two cells of a maze, found by a breadth-first search
// over the passage bits that trusts no bookkeeping of the generator: the oracle of
// the generator's tests, and the route that the game tests play.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "maze/maze.h"

namespace route_test {

struct TStep {
  uint8_t Axis;
  int8_t Sign;
};

// The steps of a shortest route from `from` to `to` along open passages, or
// nothing when every route has `cap` moves or more (or there is none). The search
// ends at `to`, and goes no deeper than cap - 1 moves.
inline std::optional<std::vector<TStep>> ShortestSteps(const TMaze& state, const TMazePoint& from,
                                                       const TMazePoint& to, int32_t cap) {
  constexpr int Start = 2 * AxisCount;        // the code of no step: the cell the search began at
  std::vector<int> cameBy(MaxCellCount, -1);  // per cell: the direction code of the step into it
  std::vector<int32_t> depth(MaxCellCount, 0);
  std::deque<TMazePoint> queue{from};
  cameBy[TMaze::FlatIndex(from)] = Start;
  for (; !queue.empty() && !SamePoint(queue.front(), to); queue.pop_front()) {
    const TMazePoint here = queue.front();
    const int32_t moves = depth[TMaze::FlatIndex(here)] + 1;
    if (moves >= cap) continue;
    for (uint8_t code = 0; code < 2 * AxisCount; ++code) {
      if (!HasBit(state.Cell(here), code)) continue;
      TMazePoint next = here;
      next[DirAxis(code)] = static_cast<uint8_t>(next[DirAxis(code)] + DirSign(code));
      int& seen = cameBy[TMaze::FlatIndex(next)];
      if (seen >= 0) continue;
      seen = code;
      depth[TMaze::FlatIndex(next)] = moves;
      queue.push_back(next);
    }
  }
  if (queue.empty()) return std::nullopt;
  std::vector<TStep> steps;
  for (TMazePoint p = to; !SamePoint(p, from);) {
    const auto code = static_cast<uint8_t>(cameBy[TMaze::FlatIndex(p)]);
    steps.push_back(TStep{DirAxis(code), DirSign(code)});
    p[DirAxis(code)] = static_cast<uint8_t>(p[DirAxis(code)] - DirSign(code));
  }
  std::reverse(steps.begin(), steps.end());
  return steps;
}

// Moves of the shortest route from `from` to `to`; `cap` when no route of fewer
// than `cap` moves exists.
inline int32_t BfsDistance(const TMaze& state, const TMazePoint& from, const TMazePoint& to, int32_t cap) {
  const std::optional<std::vector<TStep>> steps = ShortestSteps(state, from, to, cap);
  return steps ? static_cast<int32_t>(steps->size()) : cap;
}

// The steps from CurPos to EndPos; empty when EndPos cannot be reached (or is
// CurPos).
inline std::vector<TStep> ShortestRoute(const TMaze& game) {
  return ShortestSteps(game, game.CurPos, game.EndPos, MaxCellCount).value_or(std::vector<TStep>{});
}

// The first view a maze of `dims` axes offers that holds `axis`.
inline uint8_t ViewHolding(uint8_t axis, uint8_t dims) {
  for (uint8_t view = 0; view < ViewAxes.size(); ++view) {
    const auto [first, second] = ViewAxes[view];
    if (first < dims && second < dims && (first == axis || second == axis)) return view;
  }
  return 0;
}

}  // namespace route_test
