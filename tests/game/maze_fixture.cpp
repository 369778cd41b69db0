// SPDX-License-Identifier: MIT
#include "maze_fixture.h"

#include <stdexcept>
#include <vector>

namespace {

struct TView {
  uint8_t A;
  uint8_t B;
};

TView CheckedView(const TGameState& state, uint8_t view) {
  if (view >= ViewAxes.size()) throw std::invalid_argument("no such view");
  const TView axes{ViewAxes[view].first, ViewAxes[view].second};
  if (axes.A >= state.MazeDims || axes.B >= state.MazeDims) throw std::invalid_argument("view not offered");
  return axes;
}

// The first axis of the maze that is not one of the view's, or AxisCount when none.
uint8_t OffViewAxis(const TGameState& state, const TView& view) {
  for (uint8_t axis = 0; axis < state.MazeDims; ++axis)
    if (axis != view.A && axis != view.B) return axis;
  return AxisCount;
}

void CheckShape(const std::vector<std::string_view>& rows, uint8_t size) {
  if (rows.size() != 2u * size - 1) throw std::invalid_argument("picture has the wrong number of rows");
  for (std::string_view row : rows)
    if (row.size() != rows.size()) throw std::invalid_argument("picture row of the wrong length");
}

}  // namespace

void OpenPassage(TGameState& state, TMazePoint p, uint8_t axis, int8_t sign) {
  TMazePoint next = p;
  next[axis] = static_cast<uint8_t>(p[axis] + sign);
  if (!state.InArrays(p) || !state.InArrays(next)) throw std::invalid_argument("passage leaves the arrays");
  SetBit(state.Cell(p), DirCode(axis, sign), true);
  SetBit(state.Cell(next), DirCode(axis, static_cast<int8_t>(-sign)), true);
}

TGameState MazeState(uint8_t dims, uint8_t size) {
  if (dims < MinMazeDims || dims > MaxMazeDims || size < MinMazeSize || size > MaxMazeSize)
    throw std::invalid_argument("no such maze");
  TGameState state;
  state.MazeDims = dims;
  state.Resize(size);
  return state;
}

void DrawSlice(TGameState& state, uint8_t view, TSliceRows rowList, TMazePoint through) {
  const TView axes = CheckedView(state, view);
  const std::vector<std::string_view> rows(rowList);
  const uint8_t n = state.MazeSize;
  CheckShape(rows, n);
  for (uint8_t axis = 0; axis < AxisCount; ++axis)
    if (axis != axes.A && axis != axes.B && through[axis] >= (axis < state.MazeDims ? n : 1))
      throw std::invalid_argument("slice through a point outside the maze");
  const uint8_t off = OffViewAxis(state, axes);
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
      if (right == '-')
        OpenPassage(state, p, axes.A, +1);
      else if (right != ' ')
        throw std::invalid_argument("unknown passage character along A");
      if (down == '|')
        OpenPassage(state, p, axes.B, -1);
      else if (down != ' ')
        throw std::invalid_argument("unknown passage character along B");
    }
  }
}

TGameState SliceState(uint8_t dims, uint8_t view, TSliceRows rows, TMazePoint through) {
  if (rows.size() % 2 == 0) throw std::invalid_argument("picture has an even number of rows");
  TGameState state = MazeState(dims, static_cast<uint8_t>((rows.size() + 1) / 2));
  state.CurPos = NoCell;
  state.EndPos = NoCell;
  DrawSlice(state, view, rows, through);
  if (state.CurPos == NoCell) throw std::invalid_argument("picture marks no CurPos");
  state.ViewIndex = view;
  return state;
}

std::string SlicePicture(const TGameState& state, uint8_t view, const TMazePoint& through) {
  const TView axes = CheckedView(state, view);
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
