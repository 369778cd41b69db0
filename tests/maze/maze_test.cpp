// SPDX-License-Identifier: MIT
#include "maze/maze.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "maze_test_support.h"

namespace {

// Every entry of the arrays, whatever MazeDims.
template <typename TFn>
void ForEveryEntry(uint8_t size, TFn fn) {
  // Runs all four axes up to size, so size 3 gives 81 calls even for a two-axis maze. The size
  // must not exceed that of the arrays.
  for (uint8_t x = 0; x < size; ++x) {
    for (uint8_t y = 0; y < size; ++y) {
      for (uint8_t z = 0; z < size; ++z) {
        for (uint8_t k = 0; k < size; ++k) fn(TMazePoint{x, y, z, k});
      }
    }
  }
}

}  // namespace

TEST(ForEachCell, TwoAxisOrderRunsYInsideX) {
  TMaze state = MazeState(2, 3);
  const std::vector<TMazePoint> expected{P(0, 0), P(0, 1), P(0, 2), P(1, 0), P(1, 1),
                                         P(1, 2), P(2, 0), P(2, 1), P(2, 2)};
  EXPECT_EQ(CellsInVisitOrder(state), expected);
}

TEST(ForEachCell, VisitsSizeToThePowerDimsCellsInIncreasingOrder) {
  for (uint8_t dims = 2; dims <= 4; ++dims) {
    for (uint8_t size : {uint8_t{3}, uint8_t{7}, uint8_t{10}}) {
      SCOPED_TRACE(testing::Message() << int{dims} << " axes, size " << int{size});
      TMaze state = MazeState(dims, size);
      const std::vector<TMazePoint> order = CellsInVisitOrder(state);
      int expectedCount = 1;
      for (int i = 0; i < dims; ++i) expectedCount *= size;
      ASSERT_EQ(static_cast<int>(order.size()), expectedCount);
      EXPECT_EQ(state.CellCount(), expectedCount);
      for (size_t i = 0; i < order.size(); ++i) {
        // Axes past MazeDims must stay 0, since points are compared on all four coordinates.
        for (int axis = dims; axis < AxisCount; ++axis) {
          ASSERT_EQ(order[i][axis], 0) << "unused axis " << axis << " at " << Text(order[i]);
        }
        for (int axis = 0; axis < dims; ++axis) ASSERT_LT(order[i][axis], size);
        if (i > 0) {
          // Packs the coordinates as base-16 digits, X highest. Sizes up to 10 keep each digit
          // below 16, so (0,9,9,9) gives 2457 and stays below (1,0,0,0) with 4096. Strictly rising
          // keys also rule out a repeated cell, and with the count and the bounds this proves that
          // each cell is visited once.
          const auto key = [](const TMazePoint& p) { return ((p.X * 16 + p.Y) * 16 + p.Z) * 16 + p.K; };
          ASSERT_LT(key(order[i - 1]), key(order[i])) << "order breaks at " << Text(order[i]);
        }
      }
    }
  }
}

TEST(ForEachCell, CounterIsSharedByTheVisitsButNotTheCaller) {
  TMaze state = MazeState(2, 3);
  int32_t callerValue = 5;
  std::vector<int32_t> seen;
  // The visitor takes the counter by reference, and returning true ends the pass. From 5 it adds
  // 10 a visit, and the fourth visit makes 45, which is above 40.
  const TMazePoint stop = state.ForEachCell(callerValue, [&](uint8_t, uint8_t, uint8_t, uint8_t, int32_t& n) {
    seen.push_back(n);
    n += 10;
    return n > 40;
  });
  EXPECT_EQ(callerValue, 5);
  EXPECT_EQ(seen, (std::vector<int32_t>{5, 15, 25, 35}));
  EXPECT_EQ(stop, P(1, 0));  // the fourth cell visited
}

TEST(ForEachCell, VisitorThatNeverStopsGivesNoCell) {
  TMaze state = MazeState(3, 4);
  EXPECT_EQ(state.ForEachCell(0, [](uint8_t, uint8_t, uint8_t, uint8_t, int32_t&) { return false; }), NoCell);
}

TEST(ClearCell, ClosesAndFreesEveryCellOfTheMazeOnly) {
  // A four-axis game leaves cells with K > 0; a later two-axis game clears
  // only its own plane and never reads the rest.
  TMaze state = MazeState(4, 3);
  // Marks both arrays in every entry, so that a cleared entry can be told from one left alone.
  ForEveryEntry(3, [&](const TMazePoint& p) {
    state.Cell(p) = 0x3C;
    state.Lines(p) = {7, 8};
  });
  // Only the number of axes changes; the arrays keep their entries, and the pass below covers the
  // nine cells with Z and K at 0.
  state.MazeDims = 2;
  // The result of ClearCell goes back to ForEachCell, so it must be false for the pass to reach
  // the next cell.
  state.ForEachCell(0, [&state](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t& n) {
    return state.ClearCell(x, y, z, k, n);
  });
  ForEveryEntry(3, [&](const TMazePoint& p) {
    const bool inMaze = p.Z == 0 && p.K == 0;
    EXPECT_EQ(state.Cell(p), inMaze ? 0 : 0x3C) << Text(p);
    EXPECT_EQ(state.Lines(p).empty(), inMaze) << Text(p);
  });
}

// The cell at which NthFreeCell stops with the start value rank.
TMazePoint NthFree(TMaze& maze, int32_t rank) {
  // The rank is the start value of the counter that the visits share, so it is the number of free
  // cells to pass over before the stop. A rank not below the number of free cells has no cell to
  // stop at.
  return maze.ForEachCell(rank, [&maze](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t& n) {
    return maze.NthFreeCell(x, y, z, k, n);
  });
}

TEST(NthFreeCell, StopsAtTheFreeCellOfTheGivenRank) {
  struct TCase {
    const char* Name;
    std::vector<TMazePoint> Occupied;
    int32_t Rank;
    TMazePoint Expected;
  };
  // In the fifth case the free cells in visiting order are (0,0), (0,2), (1,2) and so on, so rank
  // 2 gives (1,2).
  const TCase cases[] = {
      {"first of a cleared maze", {}, 0, P(0, 0)},
      {"fifth of a cleared maze", {}, 4, P(1, 1)},
      {"last of a cleared maze", {}, 8, P(2, 2)},
      {"occupied cells are skipped", {P(0, 0), P(0, 1)}, 0, P(0, 2)},
      {"rank counts free cells only", {P(0, 1), P(1, 0), P(1, 1)}, 2, P(1, 2)},
      {"last free cell", {P(0, 0), P(2, 2)}, 6, P(2, 1)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMaze state = MazeState(2, 3);
    // A cell counts as occupied once its Lines entry holds any index, here 0; its passage bits are
    // left at their cleared value.
    for (const TMazePoint& p : c.Occupied) state.Lines(p).push_back(0);
    EXPECT_EQ(NthFree(state, c.Rank), c.Expected);
  }
}

TEST(NthFreeCell, RankOfFourAxisMazeFollowsVisitingOrder) {
  TMaze state = MazeState(4, 3);
  // Rank 1 * 27 + 2 * 9 + 0 * 3 + 1 = 46 in a fully free 3^4 maze.
  EXPECT_EQ(NthFree(state, 46), P(1, 2, 0, 1));
  state.Lines(P(0, 0)).push_back(3);
  // An occupied cell ahead of the target moves each later rank on by one, so 46 now gives the cell
  // that had rank 47.
  EXPECT_EQ(NthFree(state, 46), P(1, 2, 0, 2));
}

TEST(CarvePassage, OpensAndClosesBothSidesAndMoves) {
  TMaze state = MazeState(2, 3);
  TMazePoint pos = P(1, 1);
  state.CarvePassage(pos, 1, +1, true);
  EXPECT_EQ(pos, P(1, 2));
  // Axis 1 upward is code 3, so the cell left gets bit 3 and the cell entered gets the opposite
  // bit, 2.
  EXPECT_EQ(state.Cell(P(1, 1)), 1 << 3);
  EXPECT_EQ(state.Cell(P(1, 2)), 1 << 2);

  // The first call moved pos to (1,2), so it has to be put back to close the same passage from the
  // same side.
  pos = P(1, 1);
  state.CarvePassage(pos, 1, +1, false);
  EXPECT_EQ(pos, P(1, 2));
  EXPECT_EQ(state.Cell(P(1, 1)), 0);
  EXPECT_EQ(state.Cell(P(1, 2)), 0);
}

TEST(CarvePassage, TowardOutsideTheGridChangesNothing) {
  struct TCase {
    uint8_t Dims;
    TMazePoint Pos;
    uint8_t Axis;
    int8_t Sign;
  };
  // One case for each of the eight directions, each from a cell on the matching face of a grid of
  // size 3.
  const TCase cases[] = {
      {2, P(0, 1), 0, -1},       {2, P(2, 1), 0, +1},       {2, P(1, 0), 1, -1},
      {2, P(1, 2), 1, +1},       {4, P(1, 1, 0, 1), 2, -1}, {4, P(1, 1, 2, 1), 2, +1},
      {4, P(1, 1, 1, 0), 3, -1}, {4, P(1, 1, 1, 2), 3, +1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << Text(c.Pos) << " axis " << int{c.Axis} << " sign " << int{c.Sign});
    TMaze state = MazeState(c.Dims, 3);
    state.Cell(c.Pos) = 0x40;
    TMazePoint pos = c.Pos;
    state.CarvePassage(pos, c.Axis, c.Sign, true);
    EXPECT_EQ(pos, c.Pos);
    // Looks at all 81 entries, so a bit written into a wrong neighbour or a wrapped index shows up
    // too.
    ForEveryEntry(3,
                  [&](const TMazePoint& p) { EXPECT_EQ(state.Cell(p), p == c.Pos ? 0x40 : 0) << Text(p); });
  }
}

TEST(CarvePassage, KeepsTheOtherBitsOfBothCells) {
  TMaze state = MazeState(4, 3);
  state.Cell(P(1, 1, 1, 1)) = 0x0F;
  state.Cell(P(1, 1, 1, 2)) = 0x30;
  TMazePoint pos = P(1, 1, 1, 1);
  state.CarvePassage(pos, 3, +1, true);
  EXPECT_EQ(pos, P(1, 1, 1, 2));
  // Axis 3 upward is code 7: 0x0F gains bit 7 and becomes 0x8F, and the neighbour's 0x30 gains bit
  // 6 and becomes 0x70.
  EXPECT_EQ(state.Cell(P(1, 1, 1, 1)), 0x8F);
  EXPECT_EQ(state.Cell(P(1, 1, 1, 2)), 0x70);
}

TEST(Resize, KeepsCommonEntriesAndGivesNewOnesEmptyValues) {
  TMaze state = MazeState(4, 5);
  ForEveryEntry(5, [&](const TMazePoint& p) {
    // The 1 added keeps the value at the origin apart from the 0 of a new entry, and the largest,
    // 4 + 40 + 1 = 45, fits a byte. X and Y go into Cell, Z and K into Lines, so an entry moved to
    // a wrong index is noticed.
    state.Cell(p) = static_cast<uint8_t>(p.X + 10 * p.Y + 1);
    state.Lines(p) = {p.Z, p.K};
  });
  state.Resize(3);
  EXPECT_EQ(state.MazeSize, 3);
  EXPECT_EQ(state.ArraySize(), 3);
  ForEveryEntry(3, [&](const TMazePoint& p) {
    EXPECT_EQ(state.Cell(p), p.X + 10 * p.Y + 1) << Text(p);
    EXPECT_EQ(state.Lines(p), (TIntArray{p.Z, p.K})) << Text(p);
  });
  // Entries that the shrink dropped come back as new ones.
  state.Resize(7);
  ForEveryEntry(7, [&](const TMazePoint& p) {
    // Entries with a coordinate of 3 or 4 held values at size 5, but the shrink to 3 dropped them,
    // so growing to 7 must not bring the old values back.
    const bool kept = p.X < 3 && p.Y < 3 && p.Z < 3 && p.K < 3;
    EXPECT_EQ(state.Cell(p), kept ? p.X + 10 * p.Y + 1 : 0) << Text(p);
    EXPECT_EQ(state.Lines(p).empty(), !kept) << Text(p);
  });
}

TEST(Resize, AboveTheLargestGridIsRefused) {
  TMaze state;
  // The refused call must leave the maze usable, as the same object is resized to the limit next.
  EXPECT_THROW(state.Resize(MaxMazeSize + 1), std::out_of_range);
  state.Resize(MaxMazeSize);
  EXPECT_EQ(state.CellCount(), 1);  // MazeDims is still 0 before the first game
  state.MazeDims = 4;
  EXPECT_EQ(state.CellCount(), 10000);
}

TEST(Maze, StartsWithoutAnAxis) {
  const TMaze state;
  EXPECT_EQ(state.MazeDims, 0);
  // The count is the size to the power of MazeDims, and a power of zero gives 1, not 0.
  EXPECT_EQ(state.CellCount(), 1);
}
