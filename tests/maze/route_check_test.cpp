// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "maze/maze_generation.h"
#include "maze_test_support.h"

namespace {

// Links as text, in their order: "(x,y)-(x,y):moves" for two-axis mazes.
std::string LinksText(const std::vector<TLink>& links) {
  std::ostringstream out;
  for (const TLink& link : links)
    out << '(' << int{link.FromPos.X} << ',' << int{link.FromPos.Y} << ")-(" << int{link.ToPos.X} << ','
        << int{link.ToPos.Y} << "):" << link.Moves << ' ';
  return out.str();
}

struct TFixture {
  TGameState State;
  TMazeGeneration Generation;
  TFixture(uint8_t size, uint16_t pathLen) : State(MakeState(2, size)), Generation(State, pathLen, 0, 20, 1) {
    Generation.Reset();
  }
};

}  // namespace

TEST(RouteLength, AnUntouchedLineIsOneLinkOfItsSteps) {
  TFixture f(5, 10);
  AddLine(f.Generation, P(0, 0), "UURRU");
  EXPECT_EQ(f.Generation.RouteLength(0), 5);
  EXPECT_EQ(LinksText(f.Generation.Links), "(0,0)-(2,3):5 ");
  // Longer than PathLen: no route of at most PathLen moves.
  f.Generation.PathLen = 3;
  EXPECT_EQ(f.Generation.RouteLength(0), 4);
}

TEST(RouteLength, AShortcutThroughOtherLinesIsFound) {
  TFixture f(5, 10);
  AddLine(f.Generation, P(0, 0), "UURRDD");  // (0,0) over the top to (2,0)
  AddLine(f.Generation, P(1, 0), "L");       // joins (1,0) to the first cell
  AddLine(f.Generation, P(1, 1), "DR");      // runs through (1,0) into the last cell
  EXPECT_EQ(f.Generation.RouteLength(0), 2) << Picture(f.State);
  EXPECT_EQ(BfsDistance(f.State, P(0, 0), P(2, 0), 11), 2);
}

TEST(TraceLine, AFirstCellJunctionIsExpandedAtOnceWithoutAZeroLink) {
  TFixture f(3, 10);
  AddLine(f.Generation, P(0, 0), "UU");
  AddLine(f.Generation, P(1, 0), "L");  // makes (0,0) a junction
  EXPECT_EQ(f.Generation.RouteLength(0), 2);
  // The line itself first (listed first at (0,0)), then line 1 backward.
  EXPECT_EQ(LinksText(f.Generation.Links), "(0,0)-(0,2):2 (0,0)-(1,0):1 ");
}

TEST(TraceLine, ALastCellJunctionIsNotTracedBeyond) {
  TFixture f(4, 10);
  AddLine(f.Generation, P(0, 0), "UU");
  AddLine(f.Generation, P(1, 2), "LUR");  // through the last cell (0,2) and on
  EXPECT_EQ(f.Generation.RouteLength(0), 2) << Picture(f.State);
  EXPECT_EQ(LinksText(f.Generation.Links), "(0,0)-(0,2):2 ");
}

TEST(TraceLine, LinesListedEarlierAtAJunctionAreTracedFirst) {
  TFixture f(5, 10);
  AddLine(f.Generation, P(2, 0), "UUUU");  // line 0, vertical
  AddLine(f.Generation, P(0, 2), "RRRR");  // line 1 crosses it at (2,2)
  EXPECT_EQ(f.Generation.RouteLength(1), 4);
  EXPECT_EQ(LinksText(f.Generation.Links), "(0,2)-(2,2):2 (2,2)-(2,4):2 (2,2)-(2,0):2 (2,2)-(4,2):2 ");
}

TEST(AddLink, TwoStretchesBetweenTheSameJunctionsKeepTheShorter) {
  // A straight line along y = 1 and a detour below it share (1,1) and
  // (3,1): stretches of 2 and of 4 moves between the same two junctions.
  const std::string picture =
      "+---+---+---+---+---+\n"
      "|   |   |   |   |   |\n"
      "+---+---+---+---+---+\n"
      "|   |   |   |   |   |\n"
      "+---+---+---+---+---+\n"
      "|   |   |   |   |   |\n"
      "+---+   +---+   +---+\n"
      "|                   |\n"
      "+---+   +---+   +---+\n"
      "|   |           |   |\n"
      "+---+---+---+---+---+\n";
  struct TCase {
    const char* Name;
    bool StraightFirst;
    const char* Links;
  };
  const TCase cases[] = {
      {"the shorter stretch traced first", true,
       "(0,1)-(1,1):1 (1,1)-(3,1):2 (3,1)-(4,1):1 (3,1)-(3,2):1 (1,1)-(1,2):1 "},
      {"the longer stretch traced first", false,
       "(1,2)-(1,1):1 (1,1)-(3,1):2 (3,1)-(3,2):1 (3,1)-(4,1):1 (1,1)-(0,1):1 "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixture f(5, 10);
    if (c.StraightFirst) AddLine(f.Generation, P(0, 1), "RRRR");
    AddLine(f.Generation, P(1, 2), "DDRRUU");
    if (!c.StraightFirst) AddLine(f.Generation, P(0, 1), "RRRR");
    f.State.CurPos = f.State.EndPos = NoCell;
    ASSERT_EQ(Picture(f.State), picture);
    // Line 0 is traced: the straight one has 4 moves; the detour's ends
    // are 4 moves apart through the straight one, not its own 6.
    EXPECT_EQ(f.Generation.RouteLength(0), 4);
    EXPECT_EQ(LinksText(f.Generation.Links), c.Links);
  }
}

TEST(RouteLength, NeverMoreThanPathLenPlusOne) {
  TFixture f(5, 10);
  AddLine(f.Generation, P(0, 0), "UUUURRRRDD");
  for (uint16_t pathLen : {1, 5, 9, 10, 11, 40}) {
    f.Generation.PathLen = pathLen;
    EXPECT_EQ(f.Generation.RouteLength(0), std::min<int32_t>(10, pathLen + 1)) << "PathLen " << pathLen;
  }
}
