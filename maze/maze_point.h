// SPDX-License-Identifier: MIT
#pragma once

// The vocabulary every part of the game uses to talk about cells and
// directions: points, direction codes and passage bits.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Axis numbers: 0 X, 1 Y, 2 Z, 3 K. A maze of D axes uses axes 0 to D - 1.
constexpr int AxisCount = 4;

// The mazes there are: MinMazeDims to MaxMazeDims axes, MinMazeSize to MaxMazeSize
// cells along each. The one home of these limits: the grid, the rules, the score table
// (an entry for each maze) and the settings dialog take them from here.
constexpr uint8_t MinMazeDims = 2;
constexpr uint8_t MaxMazeDims = AxisCount;
constexpr uint8_t MinMazeSize = 3;
constexpr uint8_t MaxMazeSize = 10;

// The position of one cell: byte i is the coordinate along axis i, from 0 to
// MazeSize - 1 along the used axes and 0 along the others.
struct TMazePoint {
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t Z = 0;
  uint8_t K = 0;

  // 0 <= axis < AxisCount.
  uint8_t& operator[](int axis) { return axis == 0 ? X : axis == 1 ? Y : axis == 2 ? Z : K; }
  uint8_t operator[](int axis) const { return axis == 0 ? X : axis == 1 ? Y : axis == 2 ? Z : K; }

  friend bool operator==(const TMazePoint&, const TMazePoint&) = default;
};

using TIntArray = std::vector<int32_t>;
using TPointArray = std::vector<TMazePoint>;

// True when all four coordinates are equal, those of unused axes included.
constexpr bool SamePoint(const TMazePoint& a, const TMazePoint& b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.K == b.K;
}

// Direction codes 0 to 7: the axis is code / 2; an even code points toward the
// smaller coordinate, an odd one toward the larger. Code c ^ 1 is the opposite
// direction. The code is also the number of the cell byte's passage bit.
// sign is -1 or +1.
constexpr uint8_t DirCode(uint8_t axis, int8_t sign) {
  return static_cast<uint8_t>(axis * 2 + (sign + 1) / 2);
}
constexpr uint8_t DirAxis(uint8_t code) { return static_cast<uint8_t>(code / 2); }
constexpr int8_t DirSign(uint8_t code) { return (code & 1) != 0 ? int8_t{1} : int8_t{-1}; }

// bit < 8. Sets (value true) or clears bit number `bit`; the other bits stay.
constexpr void SetBit(uint8_t& cell, uint8_t bit, bool value) {
  const auto mask = static_cast<uint8_t>(1u << bit);
  cell = value ? static_cast<uint8_t>(cell | mask) : static_cast<uint8_t>(cell & ~mask);
}
constexpr bool HasBit(uint8_t cell, uint8_t bit) { return ((cell >> bit) & 1u) != 0; }

// The six views, each (first axis, second axis); a view is offered when both
// of its axes are below MazeDims.
constexpr std::array<std::pair<uint8_t, uint8_t>, 6> ViewAxes{{
    {0, 1},  // X, Y
    {1, 2},  // Y, Z
    {0, 2},  // X, Z
    {0, 3},  // X, K
    {1, 3},  // Y, K
    {2, 3},  // Z, K
}};

// The letter of axis 0 to 3.
constexpr std::string_view AxisLetters = "XYZK";
