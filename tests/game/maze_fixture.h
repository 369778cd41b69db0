// SPDX-License-Identifier: MIT
#pragma once

// Maze states for window tests, written as ASCII pictures of one slice.
//
// A picture shows the slice of a view through a point: the view's first axis A runs
// across (left to right, growing), the second axis B upward, so the first row is the
// largest B. For N cells per axis it has 2N - 1 rows of 2N - 1 characters; cells stand
// at even rows and columns, and the characters between them are passages or walls:
//
//     "o-o o"     B = 2   'o' a cell; '-' a passage along A, ' ' a wall
//     "|    "             '|' a passage along B, ' ' a wall ('+' or ' ' where four cells meet)
//     "o o-*"     B = 1   '*' a cell also open toward the next slice along the first axis
//     "  |  "             outside the view that the maze uses (toward the larger
//     "S-o *"     B = 0   coordinate, or the smaller at the far end)
//
// 'S' marks CurPos, 'E' EndPos and '@' both; they are cells like 'o'. A cell without
// any passage is closed. Passages are opened on both sides, as the generator does.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "maze/game_state.h"

using TSliceRows = std::initializer_list<std::string_view>;

// A state of `dims` axes whose arrays have `size` entries per level, every cell closed;
// CurPos and EndPos are (0, 0, 0, 0), view 0, not playing. Throws std::invalid_argument
// unless dims is 2..4 and size 3..10.
TGameState MazeState(uint8_t dims, uint8_t size);

// Opens the passage from p along axis (0..3) toward sign (+1 or -1) and the way back
// from the neighbour, which must lie inside the arrays.
void OpenPassage(TGameState& state, TMazePoint p, uint8_t axis, int8_t sign);

// Opens the passages of the picture in the slice of `view` through `through` (its
// coordinates along the view's axes are ignored); passages already open stay open.
// Sets CurPos and EndPos where the picture marks them, with the coordinates off the
// view taken from `through`. Throws std::invalid_argument for a picture that does
// not fit the state: wrong size, unknown characters, '*' in a two-axis maze, or a
// view the maze does not offer.
void DrawSlice(TGameState& state, uint8_t view, TSliceRows rows, TMazePoint through = {});

// A new state with the one slice drawn, current view `view`; the size is the
// picture's. The picture must mark CurPos ('S' or '@'); EndPos is NoCell unless it is
// marked, so that a test places it on purpose.
TGameState SliceState(uint8_t dims, uint8_t view, TSliceRows rows, TMazePoint through = {});

// The picture of the slice of `view` through `through`, in the same characters, for
// failure messages; a cell with any passage off the view shows as '*'.
std::string SlicePicture(const TGameState& state, uint8_t view, const TMazePoint& through);

// The point (x, y, z, k), shorter in tables.
constexpr TMazePoint Pt(uint8_t x, uint8_t y, uint8_t z = 0, uint8_t k = 0) { return TMazePoint{x, y, z, k}; }
