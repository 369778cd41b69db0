// SPDX-License-Identifier: MIT
#pragma once

// Building and printing maze states by hand, for the tests of the core and of
// the windows alike: a point helper, a state builder and a passage opener.

#include <cstdint>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "maze/maze.h"

// The point (x, y, z, k); shorter in tables and fixtures.
constexpr TMazePoint P(uint8_t x, uint8_t y, uint8_t z = 0, uint8_t k = 0) { return TMazePoint{x, y, z, k}; }

// A state of `dims` axes whose arrays have `size` entries per level, every cell
// closed and free; CurPos and EndPos are (0, 0, 0, 0), view 0, not playing.
// Throws std::invalid_argument unless dims is 2..4 and size 3..10.
inline TMaze MazeState(uint8_t dims, uint8_t size) {
  if (dims < MinMazeDims || dims > MaxMazeDims || size < MinMazeSize || size > MaxMazeSize) {
    throw std::invalid_argument("no such maze");
  }
  TMaze state;
  state.MazeDims = dims;
  state.Resize(size);
  return state;
}

// Opens the passage from p along axis (0..3) toward sign (+1 or -1) and the way
// back from the neighbour, as a carved passage is. Throws std::invalid_argument
// when either cell lies outside the arrays.
inline void OpenPassage(TMaze& state, TMazePoint p, uint8_t axis, int8_t sign) {
  TMazePoint next = p;
  next[axis] = static_cast<uint8_t>(p[axis] + sign);
  if (!state.InArrays(p) || !state.InArrays(next)) throw std::invalid_argument("passage leaves the arrays");
  SetBit(state.Cell(p), DirCode(axis, sign), true);
  SetBit(state.Cell(next), DirCode(axis, static_cast<int8_t>(-sign)), true);
}

// "(x, y, z, k)", for messages.
inline std::string Text(const TMazePoint& p) {
  std::ostringstream out;
  out << '(' << int{p.X} << ", " << int{p.Y} << ", " << int{p.Z} << ", " << int{p.K} << ')';
  return out.str();
}

// How GoogleTest prints a point.
inline void PrintTo(const TMazePoint& p, std::ostream* out) { *out << Text(p); }

// A 4-axis maze of size 3 whose centre (1, 1, 1, 1) is open in all eight directions and
// every other passage closed, the player on the centre and the destination at
// (2, 2, 2, 2), not playing.
inline TMaze OpenCentreState() {
  const TMazePoint centre = P(1, 1, 1, 1);
  TMaze state = MazeState(4, 3);
  for (uint8_t axis = 0; axis < 4; ++axis) {
    for (int8_t sign : {int8_t{-1}, int8_t{1}}) OpenPassage(state, centre, axis, sign);
  }
  state.CurPos = centre;
  state.EndPos = P(2, 2, 2, 2);
  return state;
}
