// SPDX-License-Identifier: MIT
#pragma once

// A record of the maze and the player's place in it, for the tests that check that a
// key, a tick or a dialog changed none of it: the rules' tests and the windows' alike
// extend it with what else they can see.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/maze_state.h"
#include "maze/maze.h"

struct TMazeRecord {
  std::vector<uint8_t> Cells;
  TMazePoint CurPos, EndPos;
  int MazeDims, MazeSize, ViewIndex;
  bool Playing;

  TMazeRecord(TMaze state, int viewIndex, bool playing)
      : CurPos(state.CurPos),
        EndPos(state.EndPos),
        MazeDims(state.MazeDims),
        MazeSize(state.MazeSize),
        ViewIndex(viewIndex),
        Playing(playing) {
    state.ForEachCell(0, [&](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t&) {
      Cells.push_back(state.Cell(TMazePoint{x, y, z, k}));
      return false;
    });
  }

  void ExpectSameMaze(const TMazeRecord& o) const {
    EXPECT_EQ(Cells, o.Cells) << "the maze changed";
    EXPECT_EQ(CurPos, o.CurPos);
    EXPECT_EQ(EndPos, o.EndPos);
    EXPECT_EQ(MazeDims, o.MazeDims);
    EXPECT_EQ(MazeSize, o.MazeSize);
    EXPECT_EQ(ViewIndex, o.ViewIndex);
    EXPECT_EQ(Playing, o.Playing);
  }
};
