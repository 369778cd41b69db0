// SPDX-License-Identifier: MIT
// The ASCII slice fixture itself: what the pictures of the maze and window tests mean.

#include "common/maze_picture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(MazeFixture, PictureReadsBackAndOpensEveryPassageOnBothSides) {
  const TMaze game = SliceState(3, 1, {"o-o E", "|   |", "S o-*", "  |  ", "o-o *"}, P(2, 0, 0));
  EXPECT_EQ(SlicePicture(game, 1, game.CurPos), "\n\"o-o E\"\n\"|   |\"\n\"S o-*\"\n\"  |  \"\n\"o-o *\"\n");
  // View 1 is (Y, Z) through X = 2: 'S' is Y 0, Z 1; 'E' is Y 2, Z 2.
  EXPECT_EQ(game.CurPos, P(2, 0, 1));
  EXPECT_EQ(game.EndPos, P(2, 2, 2));
  EXPECT_EQ(game.Cell(P(2, 0, 2)), 1 << DirCode(2, -1) | 1 << DirCode(1, +1));
  EXPECT_EQ(game.Cell(P(2, 1, 2)), 1 << DirCode(1, -1));
  // '*' opens along X, the one axis off the view, toward the smaller X at the far end.
  EXPECT_TRUE(HasBit(game.Cell(P(2, 2, 1)), DirCode(0, -1)));
  EXPECT_TRUE(HasBit(game.Cell(P(1, 2, 1)), DirCode(0, +1)));
  EXPECT_EQ(game.Cell(P(1, 1, 1)), 0) << "a slice drawn elsewhere than asked";
}

TEST(MazeFixture, MalformedPicturesAreRefused) {
  EXPECT_THROW(SliceState(3, 0, {"o o", "   ", "o S"}), std::invalid_argument) << "two cells per axis";
  EXPECT_THROW(SliceState(3, 0, {"o-o o", "     ", "o o o", "     ", "S o"}), std::invalid_argument);
  EXPECT_THROW(SliceState(3, 0, {"o=o o", "     ", "o o o", "     ", "S o o"}), std::invalid_argument);
  EXPECT_THROW(SliceState(2, 0, {"o o *", "     ", "o o o", "     ", "S o o"}), std::invalid_argument)
      << "no axis off the view of a two-axis maze";
  EXPECT_THROW(SliceState(3, 3, {"o o o", "     ", "o o o", "     ", "S o o"}), std::invalid_argument)
      << "view 3 needs K";
  EXPECT_THROW(SliceState(3, 0, {"o o o", "     ", "o o o", "     ", "o o o"}), std::invalid_argument)
      << "no player";
  EXPECT_THROW(SliceState(3, 0, {"o o o", "     ", "o o o", "     ", "S o o"}, P(0, 0, 3)),
               std::invalid_argument)
      << "slice outside the maze";
}

}  // namespace
