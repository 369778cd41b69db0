// SPDX-License-Identifier: MIT
#pragma once

// Maze states written as ASCII pictures of one slice, and read back as such for
// failure messages: the one picture format of the core's and the windows' tests.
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
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/maze_state.h"
#include "maze/maze.h"

using TSliceRows = std::initializer_list<std::string_view>;

namespace maze_picture_detail {

struct TView {
  uint8_t A;
  uint8_t B;
};

inline TView CheckedView(const TMaze& state, uint8_t view) {
  if (view >= ViewAxes.size()) throw std::invalid_argument("no such view");
  const TView axes{ViewAxes[view].first, ViewAxes[view].second};
  if (axes.A >= state.MazeDims || axes.B >= state.MazeDims) throw std::invalid_argument("view not offered");
  return axes;
}

// The first axis of the maze that is not one of the view's, or AxisCount when none.
inline uint8_t OffViewAxis(const TMaze& state, const TView& view) {
  for (uint8_t axis = 0; axis < state.MazeDims; ++axis) {
    if (axis != view.A && axis != view.B) return axis;
  }
  return AxisCount;
}

inline void CheckShape(const std::vector<std::string_view>& rows, uint8_t size) {
  if (rows.size() != 2u * size - 1) throw std::invalid_argument("picture has the wrong number of rows");
  for (std::string_view row : rows) {
    if (row.size() != rows.size()) throw std::invalid_argument("picture row of the wrong length");
  }
}

}  // namespace maze_picture_detail

// Opens the passages of the picture in the slice of `view` through `through` (its
// coordinates along the view's axes are ignored); passages already open stay open.
// Sets CurPos and EndPos where the picture marks them, with the coordinates off the
// view taken from `through`. Throws std::invalid_argument for a picture that does
// not fit the state: wrong size, unknown characters, '*' in a two-axis maze, or a
// view the maze does not offer.
inline void DrawSlice(TMaze& state, uint8_t view, TSliceRows rowList, TMazePoint through = {}) {
  const maze_picture_detail::TView axes = maze_picture_detail::CheckedView(state, view);
  const std::vector<std::string_view> rows(rowList);
  const uint8_t n = state.MazeSize;
  maze_picture_detail::CheckShape(rows, n);
  for (uint8_t axis = 0; axis < AxisCount; ++axis) {
    if (axis != axes.A && axis != axes.B && through[axis] >= (axis < state.MazeDims ? n : 1)) {
      throw std::invalid_argument("slice through a point outside the maze");
    }
  }
  const uint8_t off = maze_picture_detail::OffViewAxis(state, axes);
  for (uint8_t j = 0; j < n; ++j) {
    const std::string_view row = rows[2 * (n - 1 - j)];
    const std::string_view below = j > 0 ? rows[2 * (n - 1 - j) + 1] : std::string_view();
    for (uint8_t i = 0; i < n; ++i) {
      TMazePoint p = through;
      p[axes.A] = i;
      p[axes.B] = j;
      const char cell = row[2 * i];
      if (cell == 'S' || cell == '@') state.CurPos = p;
      if (cell == 'E' || cell == '@') state.EndPos = p;
      if (cell == '*') {
        if (off == AxisCount) throw std::invalid_argument("'*' needs an axis off the view");
        OpenPassage(state, p, off, p[off] + 1 < n ? int8_t{1} : int8_t{-1});
      } else if (cell != 'o' && cell != 'S' && cell != 'E' && cell != '@') {
        throw std::invalid_argument("unknown cell character");
      }
      const char right = i + 1 < n ? row[2 * i + 1] : ' ';
      const char down = j > 0 ? below[2 * i] : ' ';
      if (right == '-') {
        OpenPassage(state, p, axes.A, +1);
      } else if (right != ' ') {
        throw std::invalid_argument("unknown passage character along A");
      }
      if (down == '|') {
        OpenPassage(state, p, axes.B, -1);
      } else if (down != ' ') {
        throw std::invalid_argument("unknown passage character along B");
      }
    }
  }
}

// A new maze with the one slice of `view` drawn; the size is the
// picture's. The picture must mark CurPos ('S' or '@'); EndPos is NoCell unless it is
// marked, so that a test places it on purpose.
inline TMaze SliceState(uint8_t dims, uint8_t view, TSliceRows rows, TMazePoint through = {}) {
  if (rows.size() % 2 == 0) throw std::invalid_argument("picture has an even number of rows");
  TMaze state = MazeState(dims, static_cast<uint8_t>((rows.size() + 1) / 2));
  state.CurPos = NoCell;
  state.EndPos = NoCell;
  DrawSlice(state, view, rows, through);
  if (state.CurPos == NoCell) throw std::invalid_argument("picture marks no CurPos");
  return state;
}

// The picture of the slice of `view` through `through`, in the same characters, for
// failure messages; a cell with any passage off the view shows as '*'.
inline std::string SlicePicture(const TMaze& state, uint8_t view, const TMazePoint& through) {
  const maze_picture_detail::TView axes = maze_picture_detail::CheckedView(state, view);
  const int n = state.MazeSize, width = 2 * n - 1;
  std::vector<std::string> rows(width, std::string(width, ' '));
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      TMazePoint p = through;
      p[axes.A] = static_cast<uint8_t>(i);
      p[axes.B] = static_cast<uint8_t>(j);
      const uint8_t cell = state.Cell(p);
      const uint8_t inView = static_cast<uint8_t>((3u << (2 * axes.A)) | (3u << (2 * axes.B)));
      const bool cur = p == state.CurPos, end = p == state.EndPos;
      char& mark = rows[2 * (n - 1 - j)][2 * i];
      mark = cur && end ? '@' : cur ? 'S' : end ? 'E' : (cell & ~inView) != 0 ? '*' : 'o';
      if (HasBit(cell, DirCode(axes.A, +1))) rows[2 * (n - 1 - j)][2 * i + 1] = '-';
      if (HasBit(cell, DirCode(axes.B, -1))) rows[2 * (n - 1 - j) + 1][2 * i] = '|';
    }
  }
  std::string text = "\n";
  for (const std::string& row : rows) text += '"' + row + "\"\n";
  return text;
}

// The text SlicePicture gives for these rows, so that a test can compare a state with
// a picture and show both the same way when they differ.
inline std::string PictureText(TSliceRows rows) {
  std::string text = "\n";
  for (std::string_view row : rows) text += '"' + std::string(row) + "\"\n";
  return text;
}
