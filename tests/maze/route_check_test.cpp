// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "maze/maze_generation.h"
#include "maze_test_support.h"

namespace {

// The links as text, "(x,y)-(x,y):moves" for two-axis mazes, each link with its
// nearer end to the origin first and the links sorted: the set of stretches the
// trace recorded. Their order in Links is no behaviour of the check, since the
// search finds the shortest route over any order.
std::string LinkSet(const std::vector<TLink>& links) {
  std::vector<std::string> texts;
  for (const TLink& link : links) {
    TMazePoint a = link.FromPos, b = link.ToPos;
    if (std::pair(b.X, b.Y) < std::pair(a.X, a.Y)) std::swap(a, b);
    std::ostringstream out;
    out << '(' << int{a.X} << ',' << int{a.Y} << ")-(" << int{b.X} << ',' << int{b.Y} << "):" << link.Moves;
    texts.push_back(out.str());
  }
  std::sort(texts.begin(), texts.end());
  std::string set;
  for (const std::string& text : texts) set += text + ' ';
  return set;
}

struct TFixture {
  TMaze State;
  TMazeGenerationProbe Generation;
  TFixture(uint8_t size, uint16_t pathLen) : State(MazeState(2, size)), Generation(State, pathLen, 0, 20, 1) {
    Generation.Reset();
  }
};

}  // namespace

TEST(RouteLength, AnUntouchedLineIsOneLinkOfItsSteps) {
  TFixture f(5, 10);
  AddLine(f.Generation, P(0, 0), "UURRU");
  EXPECT_EQ(f.Generation.RouteLength(0), 5);
  EXPECT_EQ(LinkSet(f.Generation.Links()), "(0,0)-(2,3):5 ");
  // Longer than PathLen: no route of at most PathLen moves.
  f.Generation.PathLen() = 3;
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
  // The line itself, and line 1 walked backward from the junction.
  EXPECT_EQ(LinkSet(f.Generation.Links()), "(0,0)-(0,2):2 (0,0)-(1,0):1 ");
}

TEST(TraceLine, ALastCellJunctionIsNotTracedBeyond) {
  TFixture f(4, 10);
  AddLine(f.Generation, P(0, 0), "UU");
  AddLine(f.Generation, P(1, 2), "LUR");  // through the last cell (0,2) and on
  EXPECT_EQ(f.Generation.RouteLength(0), 2) << Picture(f.State);
  EXPECT_EQ(LinkSet(f.Generation.Links()), "(0,0)-(0,2):2 ");
}

TEST(TraceLine, ACrossingSplitsBothLinesIntoStretchesAtTheJunction) {
  TFixture f(5, 10);
  AddLine(f.Generation, P(2, 0), "UUUU");  // line 0, vertical
  AddLine(f.Generation, P(0, 2), "RRRR");  // line 1 crosses it at (2,2)
  EXPECT_EQ(f.Generation.RouteLength(1), 4);
  EXPECT_EQ(LinkSet(f.Generation.Links()), "(0,2)-(2,2):2 (2,0)-(2,2):2 (2,2)-(2,4):2 (2,2)-(4,2):2 ");
}

TEST(AddLink, TwoStretchesBetweenTheSameJunctionsKeepTheShorter) {
  // A straight line along y = 1 and a detour below it share (1,1) and
  // (3,1): stretches of 2 and of 4 moves between the same two junctions.
  const std::string picture = PictureText({"o o o o o", "         ", "o o o o o", "         ", "o o o o o",
                                           "  |   |  ", "o-o-o-o-o", "  |   |  ", "o o-o-o o"});
  // Whichever is traced first, one link of 2 moves joins the two junctions,
  // and every other stretch is one move to a line's end.
  const char* const links = "(0,1)-(1,1):1 (1,1)-(1,2):1 (1,1)-(3,1):2 (3,1)-(3,2):1 (3,1)-(4,1):1 ";
  struct TCase {
    const char* Name;
    bool StraightFirst;
  };
  const TCase cases[] = {{"the shorter stretch traced first", true},
                         {"the longer stretch traced first", false}};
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
    EXPECT_EQ(LinkSet(f.Generation.Links()), links);
  }
}

TEST(RouteLength, NeverMoreThanPathLenPlusOne) {
  TFixture f(5, 10);
  AddLine(f.Generation, P(0, 0), "UUUURRRRDD");
  for (uint16_t pathLen : {1, 5, 9, 10, 11, 40}) {
    f.Generation.PathLen() = pathLen;
    EXPECT_EQ(f.Generation.RouteLength(0), std::min<int32_t>(10, pathLen + 1)) << "PathLen " << pathLen;
  }
}
