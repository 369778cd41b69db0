// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "maze/maze_generator.h"

// Compares GeneratorArgs with literal values for the 24 pairs of axis count and maze size, then
// checks that both ranges are closed at each end. The expected numbers are written out, not
// computed, so a change to the derivation fails here.
TEST(GeneratorArgs, TableOfAllTwentyFourSettings) {
  // PathLen / MinCrossings / LineBudget for sizes 3 to 10, per axis count.
  const TGeneratorArgs table[3][8] = {
      {{4, 0, 1}, {6, 1, 1}, {8, 1, 2}, {10, 1, 2}, {12, 2, 3}, {14, 2, 3}, {16, 2, 4}, {18, 3, 4}},
      {{6, 1, 1}, {9, 1, 3}, {12, 2, 5}, {15, 2, 8}, {18, 3, 12}, {21, 3, 16}, {24, 4, 21}, {27, 4, 27}},
      {{8, 1, 2}, {12, 2, 6}, {16, 2, 16}, {20, 3, 31}, {24, 4, 54}, {28, 4, 85}, {32, 5, 128}, {36, 6, 182}},
  };
  for (uint8_t dims = 2; dims <= 4; ++dims) {
    for (uint8_t size = 3; size <= 10; ++size) {
      SCOPED_TRACE(testing::Message() << int{dims} << " axes, size " << int{size});
      // Row and column are offsets from the smallest setting: 3 axes at size 5 read table[1][2],
      // which is {12, 2, 5}.
      const TGeneratorArgs expected = table[dims - 2][size - 3];
      const TGeneratorArgs args = GeneratorArgs(dims, size);
      EXPECT_EQ(args.PathLen, expected.PathLen);
      EXPECT_EQ(args.MinCrossings, expected.MinCrossings);
      EXPECT_EQ(args.LineBudget, expected.LineBudget);
    }
  }
}

// Each call puts one argument a step past its range.
TEST(GeneratorArgs, SettingsOutsideTheGameAreRefused) {
  EXPECT_THROW(GeneratorArgs(1, 5), std::out_of_range);
  EXPECT_THROW(GeneratorArgs(5, 5), std::out_of_range);
  EXPECT_THROW(GeneratorArgs(3, 2), std::out_of_range);
  EXPECT_THROW(GeneratorArgs(3, 11), std::out_of_range);
}
