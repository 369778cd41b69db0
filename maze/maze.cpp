// SPDX-License-Identifier: MIT
#include "maze/maze.h"

#include <stdexcept>

TMaze::TMaze() : Cells(MaxCellCount, 0), CellLines(MaxCellCount) {}

void TMaze::Resize(uint8_t size) {
  if (size > MaxMazeSize) throw std::out_of_range("maze size above the largest grid");
  // The storage always has room for the largest grid, so growing means
  // clearing the entries that were outside the old bounds. Entries that a
  // shrink leaves outside the new bounds are cleared when they come back.
  const uint8_t old = Extent;
  Extent = size;
  MazeSize = size;
  for (uint8_t x = 0; x < size; ++x) {
    for (uint8_t y = 0; y < size; ++y) {
      for (uint8_t z = 0; z < size; ++z) {
        for (uint8_t k = 0; k < size; ++k) {
          if (x < old && y < old && z < old && k < old) continue;
          const TMazePoint p{x, y, z, k};
          Cell(p) = 0;
          Lines(p).clear();
        }
      }
    }
  }
}

int32_t TMaze::CellCount() const {
  int32_t count = 1;
  for (uint8_t axis = 0; axis < MazeDims; ++axis) count *= MazeSize;
  return count;
}

void TMaze::CarvePassage(TMazePoint& pos, uint8_t axis, int8_t sign, bool open) {
  const int target = pos[axis] + sign;
  if (target < 0 || target > MazeSize - 1) return;
  SetBit(Cell(pos), DirCode(axis, sign), open);
  pos[axis] = static_cast<uint8_t>(target);
  SetBit(Cell(pos), DirCode(axis, static_cast<int8_t>(-sign)), open);
}
