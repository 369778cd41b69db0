// SPDX-License-Identifier: MIT
#include "maze/maze_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "maze/maze.h"

// Pins down the building blocks that the maze code rests on: direction codes, the bits of a cell
// byte, the four-byte point and the table of axis pairs shown as views. A direction code is twice
// the axis, plus one for the positive sign, so axis 2 upward is 5. The view tests work together:
// the first two fix which pairs exist and how many a maze of each dimension gets, the last fixes
// their exact order.
TEST(DirectionCodes, TableOfAllEightCodes) {
  struct TCase {
    uint8_t Code, Axis;
    int8_t Sign;
  };
  const TCase cases[] = {{0, 0, -1}, {1, 0, +1}, {2, 1, -1}, {3, 1, +1},
                         {4, 2, -1}, {5, 2, +1}, {6, 3, -1}, {7, 3, +1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.Code});
    EXPECT_EQ(DirCode(c.Axis, c.Sign), c.Code);
    EXPECT_EQ(DirAxis(c.Code), c.Axis);
    EXPECT_EQ(DirSign(c.Code), c.Sign);
    // The opposite direction flips the lowest bit.
    EXPECT_EQ(DirCode(c.Axis, static_cast<int8_t>(-c.Sign)), c.Code ^ 1);
  }
}

TEST(PassageBits, SetAndClearTouchOnlyTheirBit) {
  for (uint8_t bit = 0; bit < 8; ++bit) {
    SCOPED_TRACE(testing::Message() << "bit " << int{bit});
    // 0xA5 has both set and clear bits, so both cases are met: setting bit 0 changes nothing and
    // clearing it gives 0xA4, while bit 1 goes to 0xA7 and back to 0xA5.
    uint8_t cell = 0xA5;
    SetBit(cell, bit, true);
    EXPECT_EQ(cell, 0xA5 | (1 << bit));
    EXPECT_TRUE(HasBit(cell, bit));
    SetBit(cell, bit, false);
    EXPECT_EQ(cell, 0xA5 & ~(1 << bit));
    EXPECT_FALSE(HasBit(cell, bit));
  }
}

TEST(MazePoint, AxisIndexAddressesTheFourBytesInOrder) {
  TMazePoint p{1, 2, 3, 4};
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 3);
  EXPECT_EQ(p[3], 4);
  p[2] = 9;
  EXPECT_EQ(p.Z, 9);
  EXPECT_EQ(sizeof(TMazePoint), 4u);
}

TEST(MazePoint, SamePointComparesUnusedAxesToo) {
  EXPECT_TRUE(SamePoint(TMazePoint{1, 2, 0, 0}, TMazePoint{1, 2, 0, 0}));
  // Only K differs here, so points of a two-axis maze match only if their unused axes hold equal
  // values.
  EXPECT_FALSE(SamePoint(TMazePoint{1, 2, 0, 0}, TMazePoint{1, 2, 0, 1}));
  EXPECT_FALSE(SamePoint(TMazePoint{1, 2, 0, 0}, TMazePoint{1, 2, 1, 0}));
  EXPECT_FALSE(SamePoint(TMazePoint{1, 2, 0, 0}, TMazePoint{2, 1, 0, 0}));
}

TEST(Views, EveryPairOfAxesExactlyOnceWithTheSmallerAxisFirst) {
  for (uint8_t a = 0; a < AxisCount; ++a) {
    for (uint8_t b = a + 1; b < AxisCount; ++b) {
      EXPECT_EQ(std::count(ViewAxes.begin(), ViewAxes.end(), std::pair(a, b)), 1)
          << "axes " << int{a} << " and " << int{b};
    }
  }
  // The count above asks only for pairs with a below b, so a reversed or doubled axis, such as (1,
  // 0), would slip past it.
  for (const auto& [first, second] : ViewAxes) EXPECT_LT(first, second);
}

TEST(Views, AMazeOffersExactlyItsFirstViewsOnePerPairOfItsAxes) {
  // F1 upward: a maze of two axes has one view, of three three, of four six.
  for (int dims = MinMazeDims; dims <= MaxMazeDims; ++dims) {
    const size_t pairs = static_cast<size_t>(dims * (dims - 1) / 2);
    for (size_t v = 0; v < ViewAxes.size(); ++v) {
      // With three axes pairs is 3: views 0 to 2 stay below axis 3, and views 3 to 5 all use K, so
      // the offered ones form a prefix of the table.
      const bool offered = ViewAxes[v].first < dims && ViewAxes[v].second < dims;
      EXPECT_EQ(offered, v < pairs) << dims << " axes, view " << v;
    }
  }
}

TEST(Views, InTheOrderOfTheirKeysAsThePlayerReadsThem) {
  // The two rules above leave the order among the views of one new axis open:
  // F2 is Y-Z and F3 X-Z; then X-K, Y-K, Z-K.
  std::string names;
  for (const auto& [first, second] : ViewAxes) {
    names += std::string{AxisLetters[first], '-', AxisLetters[second], ' '};
  }
  EXPECT_EQ(names, "X-Y Y-Z X-Z X-K Y-K Z-K ");
  EXPECT_EQ(AxisLetters, "XYZK");
}
