// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the maze tests: an independent breadth-first search over the
// passage bits, lines drawn by hand through the generator's own bookkeeping,
// and pictures of two-axis mazes for failure messages.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "maze/game_state.h"
#include "maze/maze_generation.h"

// A state with `dims` axes and arrays of `size` entries per level, all cells
// closed and free.
TGameState MakeState(uint8_t dims, uint8_t size);

// The point (x, y, z, k); shorter for fixtures.
constexpr TMazePoint P(uint8_t x, uint8_t y, uint8_t z = 0, uint8_t k = 0) { return TMazePoint{x, y, z, k}; }

// Moves of the shortest route from `from` to `to` along set passage bits,
// found by a breadth-first search that trusts no bookkeeping of the generator;
// `cap` when no route of fewer than `cap` moves exists.
int32_t BfsDistance(const TGameState& state, const TMazePoint& from, const TMazePoint& to, int32_t cap);

// Draws one line as a pass of the generator does, through BeginLine,
// StartLineAt and Move, then runs the acceptance scan and moves on to the
// next line index. Moves: 'R' +X, 'L' -X, 'U' +Y, 'D' -Y, 'I' +Z, 'O' -Z,
// 'A' +K, 'B' -K. Every move must be open to the walk (a test failure
// otherwise). Returns whether the scan accepted a line.
bool AddLine(TMazeGeneration& generation, const TMazePoint& start, std::string_view moves);

// The direction code of one move letter of AddLine.
uint8_t MoveCode(char move);

// A two-axis maze as text, Y growing upward: '+' corners, "---" and '|'
// walls, 'S' CurPos, 'E' EndPos.
std::string Picture(const TGameState& state);

// "(x, y, z, k)", for messages.
std::string Text(const TMazePoint& p);

// How GoogleTest prints a point.
inline void PrintTo(const TMazePoint& p, std::ostream* out) { *out << Text(p); }
