// SPDX-License-Identifier: MIT
#pragma once

// A maze: the grid of cells with their passage bits and the generator's line lists,
// and the two cells the generator writes, the start (where the player then walks) and
// the destination. A plain class, no toolkit.

#include <cassert>
#include <cstdint>
#include <vector>

#include "maze/maze_point.h"

// Entries of the largest grid: MaxMazeSize to the power AxisCount.
constexpr int MaxCellCount = MaxMazeSize * MaxMazeSize * MaxMazeSize * MaxMazeSize;

// Returned by ForEachCell when the visitor never stops it: no maze has a cell
// there.
constexpr TMazePoint NoCell{0xFF, 0xFF, 0xFF, 0xFF};

class TMaze {
 public:
  TMaze();

  uint8_t MazeSize = 0;  // cells along every used axis, 3 to 10 once a maze is made
  uint8_t MazeDims = 0;  // used axes, 2 to 4; 0 before the first maze

 private:
  // Cells and CellLines, indexed [X][Y][Z][K] with a fixed stride of
  // MaxMazeSize per level; only the first Extent entries of every level are
  // part of the arrays (Extent is the size of the last Resize).
  std::vector<uint8_t> Cells;
  std::vector<TIntArray> CellLines;
  uint8_t Extent = 0;

 public:
  TMazePoint CurPos;  // the player's cell: the start as the generator leaves it; a game moves it
  TMazePoint EndPos;  // the destination

  // Gives both arrays `size` entries on every level and sets MazeSize to it.
  // Entries inside both the old and the new bounds keep their values; new
  // entries get a cell byte of 0 and an empty line list.
  // Throws std::out_of_range when size > MaxMazeSize.
  void Resize(uint8_t size);

  // The cell byte and the line list at p. Precondition: every coordinate of
  // p is below the size of the last Resize.
  uint8_t& Cell(const TMazePoint& p) { return Cells[Index(p)]; }
  uint8_t Cell(const TMazePoint& p) const { return Cells[Index(p)]; }
  TIntArray& Lines(const TMazePoint& p) { return CellLines[Index(p)]; }
  const TIntArray& Lines(const TMazePoint& p) const { return CellLines[Index(p)]; }

  // The entries per level of both arrays: the size of the last Resize.
  uint8_t ArraySize() const { return Extent; }

  // Whether every coordinate of p lies inside the arrays.
  bool InArrays(const TMazePoint& p) const {
    return p.X < Extent && p.Y < Extent && p.Z < Extent && p.K < Extent;
  }

  // A number 0 <= n < MaxCellCount that no other point with coordinates
  // below MaxMazeSize shares; for tables indexed by cell.
  static int FlatIndex(const TMazePoint& p) {
    return ((p.X * MaxMazeSize + p.Y) * MaxMazeSize + p.Z) * MaxMazeSize + p.K;
  }

  // The number of cells of the maze: MazeSize to the power MazeDims.
  int32_t CellCount() const;

  // Visits the cells of the maze, X outermost and K innermost, each axis
  // from 0 upward (Z and K only when used), calling visitor(x, y, z, k, n) with
  // `n` by reference: a change is what the next visit sees. Returns the cell at
  // which the visitor returned true, or NoCell when it never did.
  template <typename TVisitor>
  TMazePoint ForEachCell(int32_t n, TVisitor&& visitor);

  // The visitors of ForEachCell, handed to it in a lambda (as the generator does, so
  // that its scans compile to plain loops).
  // Visitor: makes the cell a closed free cell (no passage, empty list).
  bool ClearCell(uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t& n);
  // Visitor: counts free cells down from n; stops at the free cell whose
  // zero-based rank in visiting order is the start value of n.
  bool NthFreeCell(uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t& n);

  // Opens (open true) or closes the passage between the cell at pos and its
  // neighbour along axis in direction sign (-1 or +1), and moves pos onto
  // that neighbour. When the neighbour lies outside 0..MazeSize - 1 nothing
  // changes, pos included. axis < AxisCount.
  void CarvePassage(TMazePoint& pos, uint8_t axis, int8_t sign, bool open);

 private:
  int Index(const TMazePoint& p) const {
    assert(InArrays(p));
    return FlatIndex(p);
  }
};

template <typename TVisitor>
TMazePoint TMaze::ForEachCell(int32_t n, TVisitor&& visitor) {
  const uint8_t zCells = MazeDims >= 3 ? MazeSize : 1;
  const uint8_t cellsAlongK = MazeDims >= 4 ? MazeSize : 1;
  for (uint8_t x = 0; x < MazeSize; ++x) {
    for (uint8_t y = 0; y < MazeSize; ++y) {
      for (uint8_t z = 0; z < zCells; ++z) {
        for (uint8_t k = 0; k < cellsAlongK; ++k) {
          if (visitor(x, y, z, k, n)) return TMazePoint{x, y, z, k};
        }
      }
    }
  }
  return NoCell;
}

inline bool TMaze::ClearCell(uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t& /*n*/) {
  const TMazePoint p{x, y, z, k};
  Cell(p) = 0;
  Lines(p).clear();
  return false;
}

inline bool TMaze::NthFreeCell(uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t& n) {
  // A negative start value stops at the first cell; testing first keeps the
  // countdown from running below the smallest int32_t.
  if (n < 0) return true;
  if (Lines(TMazePoint{x, y, z, k}).empty()) --n;
  return n < 0;
}
