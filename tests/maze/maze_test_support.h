// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the maze tests: lines drawn by hand through the generator's own
// bookkeeping, and the targets' values after lowering, written out. The point
// helper, the state builder, the breadth-first search and the picture format
// are the ones the window tests use too (tests/common).

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/maze_picture.h"
#include "common/maze_route.h"
#include "common/maze_state.h"
#include "generation_probe.h"
#include "maze/maze.h"

using route_test::BfsDistance;

// Draws one line as a pass of the generator does, through BeginLine,
// StartLineAt and Move, then runs the acceptance scan and moves on to the
// next line index. Moves: 'R' +X, 'L' -X, 'U' +Y, 'D' -Y, 'I' +Z, 'O' -Z,
// 'A' +K, 'B' -K. Every move must be open to the walk (a test failure
// otherwise). Returns whether the scan accepted a line.
bool AddLine(TMazeGenerationProbe& generation, const TMazePoint& start, std::string_view moves);

// The direction code of one move letter of AddLine.
uint8_t MoveCode(char move);

// A two-axis maze as a picture of its one slice, for failure messages.
inline std::string Picture(const TMaze& state) { return SlicePicture(state, 0, TMazePoint{}); }

// Every cell of the maze, in the order ForEachCell visits them.
inline std::vector<TMazePoint> CellsInVisitOrder(TMaze& state) {
  std::vector<TMazePoint> cells;
  state.ForEachCell(0, [&](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t&) {
    cells.push_back(TMazePoint{x, y, z, k});
    return false;
  });
  return cells;
}

// What PathLen or MinCrossings is after `lowerings` tenth resets from `start`,
// never below `floor`: each lowering takes the integer part of nine tenths.
// Reads the values from a table worked out by hand rather than computing them,
// so that a fault in the generator's arithmetic is not repeated here; a start
// the table does not hold fails the test.
uint16_t Lowered(uint16_t start, int lowerings, uint16_t floor);
