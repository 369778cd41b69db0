// SPDX-License-Identifier: MIT
#include "maze/maze_generation.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "maze/maze_generator.h"
#include "maze_test_support.h"

TEST(Lowering, EveryTenthResetLowersByATenthWithAFloorAtTheAxisCount) {
  struct TCase {
    uint8_t Dims;
    uint16_t PathLen, MinCrossings;
    std::vector<uint16_t> PathLens, MinCrossingsSeen;  // after the 10th, 20th, ... reset
  };
  const TCase cases[] = {
      {4, 36, 6, {32, 28, 25, 22, 19, 17, 15, 13, 11, 9, 8, 7, 6, 5, 4, 4, 4}, {5, 4, 3, 2, 1, 0, 0}},
      {2, 4, 0, {3, 2, 2, 2}, {0, 0}},
      {3, 6, 1, {5, 4, 3, 3}, {0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.Dims} << " axes, PathLen " << c.PathLen);
    TMaze state = MazeState(c.Dims, 3);
    TMazeGenerationProbe generation(state, c.PathLen, c.MinCrossings, 1, 7);
    const size_t rounds = std::max(c.PathLens.size(), c.MinCrossingsSeen.size());
    for (size_t round = 0; round < rounds; ++round) {
      for (int i = 0; i < 9; ++i) {
        const uint16_t before = generation.PathLen();
        generation.Reset();
        ASSERT_EQ(generation.PathLen(), before) << "lowered at reset " << generation.ResetCount();
      }
      generation.Reset();
      ASSERT_EQ(generation.ResetCount(), static_cast<int32_t>(10 * (round + 1)));
      if (round < c.PathLens.size()) {
        EXPECT_EQ(generation.PathLen(), c.PathLens[round]) << "after reset " << generation.ResetCount();
      }
      if (round < c.MinCrossingsSeen.size()) {
        EXPECT_EQ(generation.MinCrossings(), c.MinCrossingsSeen[round])
            << "after reset " << generation.ResetCount();
      }
    }
  }
}

TEST(Lowering, UnreachableCrossingsEndAtTheFloorInsteadOfLoopingForever) {
  // No line in nine cells gets 1000 crossings: the targets fall until a
  // line of two moves (the floor) with no crossing is accepted.
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TMaze state = MazeState(2, 3);
    const TGenerationStats stats = GenerateMaze(state, 4, 1000, 1, seed);
    EXPECT_EQ(stats.PathLen, Lowered(4, stats.Resets / 10, 2));
    EXPECT_EQ(stats.MinCrossings, Lowered(1000, stats.Resets / 10, 0));
    // Two lines in nine cells cross a few times at most: 1000 needs
    // more than forty lowerings.
    EXPECT_GE(stats.Resets, 10 * 40);
    EXPECT_LE(stats.MinCrossings, 8);
    EXPECT_EQ(stats.PathLen, 2);
    EXPECT_EQ(BfsDistance(state, state.CurPos, state.EndPos, 100), 2) << Picture(state);
  }
}

TEST(Reset, TheResetBeforeTheFirstLineCounts) {
  TMaze state = MazeState(2, 3);
  TMazeGenerationProbe generation(state, 4, 0, 1, 3);
  EXPECT_TRUE(generation.ResetDue());
  generation.Pass();
  EXPECT_EQ(generation.ResetCount(), 1);
  EXPECT_EQ(generation.Lines().size(), 1u);
}

TEST(Reset, ClearsTheGridDropsTheLinesAndCountsTheCells) {
  TMaze state = MazeState(3, 4);
  TMazeGenerationProbe generation(state, 9, 0, 3, 3);
  generation.Reset();
  AddLine(generation, P(0, 0, 0), "RRUI");
  AddLine(generation, P(3, 3, 3), "LL");
  EXPECT_EQ(generation.FreeCount(), 64 - 8);
  generation.Reset();
  generation.BeginLine();
  EXPECT_EQ(generation.Lines().size(), 1u);
  EXPECT_EQ(generation.FreeCount(), 64);
  for (uint8_t x = 0; x < 4; ++x) {
    for (uint8_t y = 0; y < 4; ++y) {
      for (uint8_t z = 0; z < 4; ++z) {
        EXPECT_EQ(state.Cell(P(x, y, z)), 0);
        EXPECT_TRUE(state.Lines(P(x, y, z)).empty());
      }
    }
  }
}

TEST(Reset, DueWhenTheFreeCellsRunOut) {
  TMaze state = MazeState(2, 3);
  TMazeGenerationProbe generation(state, 8, 0, 5, 3);
  generation.Reset();
  AddLine(generation, P(0, 0), "UURRDDLU");  // a spiral over all nine cells
  EXPECT_EQ(generation.FreeCount(), 0);
  EXPECT_LE(generation.CurLine(), generation.LineBudget());
  EXPECT_TRUE(generation.ResetDue());
}

TEST(Walk, CandidatesInCodeOrderSkipBordersOpenPassagesAndOwnCells) {
  TMaze state = MazeState(2, 3);
  TMazeGenerationProbe generation(state, 8, 0, 3, 1);
  generation.Reset();
  AddLine(generation, P(0, 1), "R");  // line 0 opens (0,1)-(1,1)
  generation.BeginLine();
  generation.StartLineAt(P(1, 0));
  generation.CollectCandidates();
  EXPECT_EQ(generation.Candidates(), (std::vector<uint8_t>{0, 1, 3}));  // -X, +X, +Y
  generation.Move(3);  // into (1,1): the passage to (0,1) is open, (1,0) is on this line
  generation.CollectCandidates();
  EXPECT_EQ(generation.Candidates(), (std::vector<uint8_t>{1, 3}));

  TMaze corner = MazeState(4, 3);
  TMazeGenerationProbe fourAxes(corner, 8, 0, 3, 1);
  fourAxes.Reset();
  fourAxes.BeginLine();
  fourAxes.StartLineAt(P(0, 0, 0, 0));
  fourAxes.CollectCandidates();
  EXPECT_EQ(fourAxes.Candidates(), (std::vector<uint8_t>{1, 3, 5, 7}));
}

TEST(Walk, UnusedAxesAreNeverCandidates) {
  TMaze state = MazeState(3, 3);
  TMazeGenerationProbe generation(state, 8, 0, 3, 1);
  generation.Reset();
  generation.BeginLine();
  generation.StartLineAt(P(1, 1, 1));
  generation.CollectCandidates();
  EXPECT_EQ(generation.Candidates(), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
}

TEST(Walk, StopsAtPathLenMoves) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TMaze state = MazeState(3, 10);
    TMazeGenerationProbe generation(state, 5, 0, 20, seed);
    generation.Reset();
    generation.BeginLine();
    generation.StartLine();
    generation.Walk();
    // A free start in an empty 10^3 grid: five moves always find a way.
    EXPECT_EQ(generation.Lines()[0].Steps, 5);
    EXPECT_EQ(generation.Lines()[0].Points.size(), 6u);
  }
}

TEST(Random, ScalesTheEngineOutputByMultiplyAndShift) {
  TMaze state = MazeState(2, 3);
  TMazeGenerationProbe generation(state, 4, 0, 1, 12345);
  std::mt19937 engine(12345);
  for (uint32_t n : {1u, 2u, 3u, 7u, 9u, 100u, 10000u, 4294967295u}) {
    const uint32_t expected = static_cast<uint32_t>((static_cast<uint64_t>(engine()) * n) >> 32);
    EXPECT_EQ(generation.Random(n), expected) << "n " << n;
  }
}

TEST(Crossings, CountTheMovingLineAndEveryLineListedAtTheCell) {
  TMaze state = MazeState(3, 5);
  TMazeGenerationProbe generation(state, 20, 0, 9, 1);
  generation.Reset();
  AddLine(generation, P(0, 2), "RRRR");  // line 0 along y = 2
  EXPECT_EQ(generation.Lines()[0].Crossings, 0);
  AddLine(generation, P(1, 0), "UUUU");   // line 1 crosses line 0 at (1,2)
  AddLine(generation, P(0, 4), "RRDDD");  // line 2 meets line 1 at (1,4) and line 0 at (2,2)
  AddLine(generation, P(1, 2, 1), "O");   // line 3 enters (1,2), listed by lines 0 and 1
  const int expected[] = {3, 3, 2, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(generation.Lines()[static_cast<size_t>(i)].Crossings, expected[i]) << "line " << i;
  }
  EXPECT_EQ(state.Lines(P(1, 2)), (TIntArray{0, 1, 3}));
}

TEST(Crossings, HeldAtTheLargestByteInsteadOfWrapping) {
  uint8_t count = 254;
  BumpCount(count);
  EXPECT_EQ(count, 255);
  BumpCount(count);
  EXPECT_EQ(count, 255);
}

TEST(Scan, TheAcceptedLineWithTheHighestIndexGivesStartAndEnd) {
  TMaze state = MazeState(2, 5);
  TMazeGenerationProbe generation(state, 4, 1, 9, 1);
  generation.Reset();
  EXPECT_FALSE(AddLine(generation, P(0, 0), "UURR")) << "no crossing yet";
  // Line 1 crosses line 0 once at (1,2): both now pass in the same scan.
  EXPECT_TRUE(AddLine(generation, P(1, 1), "UURR")) << Picture(state);
  EXPECT_EQ(state.CurPos, P(1, 1));
  EXPECT_EQ(state.EndPos, P(3, 3));
  EXPECT_EQ(generation.RouteChecks(), 2);
}

TEST(Scan, ALineTooLittleCrossedPassesOnceALaterLineCrossesIt) {
  TMaze state = MazeState(2, 5);
  TMazeGenerationProbe generation(state, 4, 1, 9, 1);
  generation.Reset();
  EXPECT_FALSE(AddLine(generation, P(0, 0), "UURR"));
  // Line 1 makes a single move into (1,2): too short itself, but it
  // crosses line 0, whose route stays the shortest.
  EXPECT_TRUE(AddLine(generation, P(1, 1), "U")) << Picture(state);
  EXPECT_EQ(state.CurPos, P(0, 0));
  EXPECT_EQ(state.EndPos, P(2, 2));
}

TEST(Scan, TestsInOrderAndRejectsEachFailure) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<TMazePoint, const char*>> Lines;
    bool Accepted;
    int32_t RouteChecks;
  };
  // PathLen 4, MinCrossings 0, 2 axes, size 5.
  const TCase cases[] = {
      {"a line of PathLen moves between differing ends", {{P(0, 0), "UURR"}}, true, 1},
      {"too short", {{P(0, 0), "UUR"}}, false, 0},
      {"ends share a coordinate", {{P(0, 0), "UUUU"}}, false, 0},
      {"ends share a coordinate after a detour", {{P(0, 0), "URRD"}}, false, 0},
      // Line 0 joins (1,1) and (0,1): line 1's ends are two moves apart.
      {"a shortcut through an earlier line", {{P(1, 1), "L"}, {P(0, 0), "UURD"}}, false, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMaze state = MazeState(2, 5);
    TMazeGenerationProbe generation(state, 4, 0, 9, 1);
    generation.Reset();
    bool accepted = false;
    for (const auto& [start, moves] : c.Lines) accepted = AddLine(generation, start, moves);
    EXPECT_EQ(accepted, c.Accepted) << Picture(state);
    EXPECT_EQ(generation.RouteChecks(), c.RouteChecks);
  }
}

TEST(Scan, ALineWithAShortcutIsNotCheckedAgainInItsAttempt) {
  TMaze state = MazeState(2, 5);
  TMazeGenerationProbe generation(state, 4, 0, 9, 1);
  generation.Reset();
  AddLine(generation, P(1, 1), "L");
  EXPECT_FALSE(AddLine(generation, P(0, 0), "UURD"));  // ends two moves apart through line 0
  EXPECT_EQ(generation.RouteChecks(), 1);
  EXPECT_TRUE(generation.Shortcut()[1]);
  EXPECT_FALSE(AddLine(generation, P(4, 4), "D"));
  EXPECT_EQ(generation.RouteChecks(), 1) << "a shortcut only gets shorter as lines are added";
  // A new attempt checks its lines afresh.
  generation.Reset();
  EXPECT_TRUE(AddLine(generation, P(0, 0), "UURR"));
  EXPECT_EQ(generation.RouteChecks(), 2);
}

TEST(GenerateMaze, RefusesAGridThatIsNotSetUp) {
  struct TCase {
    const char* Name;
    uint8_t Dims, Size, Resized;
  };
  const TCase cases[] = {
      {"no game yet", 0, 5, 5},
      {"one axis", 1, 5, 5},
      {"five axes", 5, 5, 5},
      {"size 2", 2, 2, 2},
      {"arrays smaller than the maze", 2, 6, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMaze state;
    state.Resize(c.Resized);
    state.MazeDims = c.Dims;
    state.MazeSize = c.Size;
    EXPECT_THROW(GenerateMaze(state, 8, 1, 2, 1), std::invalid_argument);
  }
}

TEST(GenerateMaze, SeedGivesTheSameMazeOnEveryMachine) {
  // Pins the random mapping, the candidate order and the scan: any change
  // to them changes this maze of two axes and size 5 from seed 7.
  TMaze state = MazeState(2, 5);
  const TGeneratorArgs args = GeneratorArgs(2, 5);
  const TGenerationStats stats = GenerateMaze(state, args.PathLen, args.MinCrossings, args.LineBudget, 7);
  // The route S (0,1) to E (2,3) winds over the top in 8 moves; a second
  // line branches off at (1,1) into a dead end.
  EXPECT_EQ(Picture(state), PictureText({"o-o-o o o", "|   |    ", "o o E o o", "|        ", "o-o o o o",
                                         "  |      ", "S-o o o o", "  | |    ", "o o-o o o"}));
  EXPECT_EQ(stats.PathLen, 8);
  EXPECT_EQ(stats.Resets, 1);
  EXPECT_EQ(stats.Lines, 2);
}
