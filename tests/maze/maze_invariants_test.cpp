// SPDX-License-Identifier: MIT
// Seeded mazes of every setting, checked against properties computed here
// without the generator's bookkeeping: the passage bits, a breadth-first
// search, and a replay of the lines' cell lists and crossings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maze/maze_generation.h"
#include "maze/maze_generator.h"
#include "maze_test_support.h"

namespace {

// Each setting becomes one parameter of the SeededMazes tests, which drive the generator through a
// probe and pass the grid and the lines to the helpers here. One test checks finished mazes, one
// checks after every pass, and one compares two runs from the same seed. The helpers use ASSERT
// macros, which only leave the helper itself, so the tests wrap the calls in
// ASSERT_NO_FATAL_FAILURE to stop as well.
struct TSetting {
  uint8_t Dims;
  uint8_t Size;
  uint32_t Seeds;  // mazes to generate; fewer for the large settings to keep the run short
};

std::vector<TSetting> AllSettings() {
  std::vector<TSetting> settings;
  for (uint8_t dims = 2; dims <= 4; ++dims) {
    for (uint8_t size = 3; size <= 10; ++size) {
      int cells = 1;
      for (int i = 0; i < dims; ++i) cells *= size;
      // The tiers follow the cell count: every two-axis maze has at most 100 cells and gets 80
      // seeds, 3 axes at size 6 (216 cells) get 25, 4 axes at size 7 (2401) get 10 and at size 8
      // (4096) only 5.
      const uint32_t seeds = cells <= 200 ? 80 : cells <= 1000 ? 25 : cells <= 3000 ? 10 : 5;
      settings.push_back(TSetting{dims, size, seeds});
    }
  }
  return settings;
}

// Gives names such as D3S5. GoogleTest needs them unique and free of punctuation, which the pair
// of axis count and size ensures.
std::string SettingName(const testing::TestParamInfo<TSetting>& info) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "D" + string.
  std::string name = "D";
  name += std::to_string(info.param.Dims);
  name += 'S';
  name += std::to_string(info.param.Size);
  return name;
}

void ExpectSoundPassages(TMaze& state) {
  for (const TMazePoint& p : CellsInVisitOrder(state)) {
    const uint8_t cell = state.Cell(p);
    for (uint8_t code = 0; code < 8; ++code) {
      if (!HasBit(cell, code)) continue;
      const uint8_t axis = DirAxis(code);
      ASSERT_LT(axis, state.MazeDims) << "passage along an unused axis at " << Text(p);
      const int target = p[axis] + DirSign(code);
      ASSERT_TRUE(target >= 0 && target < state.MazeSize) << "passage out of the grid at " << Text(p);
      TMazePoint next = p;
      next[axis] = static_cast<uint8_t>(target);
      ASSERT_TRUE(HasBit(state.Cell(next), code ^ 1))
          << "one-sided passage " << Text(p) << " code " << int{code};
    }
  }
}

// Replays the lines in the order they were made: each starts on a free cell,
// consecutive cells are joined by a passage, and the cell lists and crossing
// counts are what the walk's rules give.
void ExpectLinesMatchTheirReplay(TMazeGenerationProbe& generation) {
  TMaze& state = generation.State();
  std::vector<TIntArray> lists(MaxCellCount);
  auto at = [&](const TMazePoint& p) -> TIntArray& {
    return lists[static_cast<size_t>(TMaze::FlatIndex(p))];
  };
  std::vector<int> crossings(generation.Lines().size(), 0);
  int moves = 0;
  for (size_t i = 0; i < generation.Lines().size(); ++i) {
    const TLine& line = generation.Lines()[i];
    SCOPED_TRACE(testing::Message() << "line " << i);
    ASSERT_GE(line.Points.size(), 2u) << "every line makes a move";
    ASSERT_EQ(line.Steps + 1u, line.Points.size());
    ASSERT_LE(line.Steps, generation.PathLen());
    for (size_t j = 0; j < line.Points.size(); ++j) {
      TIntArray& listed = at(line.Points[j]);
      if (j == 0) {
        ASSERT_TRUE(listed.empty()) << "start on a visited cell " << Text(line.Points[j]);
      } else {
        const TMazePoint& a = line.Points[j - 1];
        const TMazePoint& b = line.Points[j];
        int differing = 0;
        for (int axis = 0; axis < AxisCount; ++axis) differing += a[axis] != b[axis];
        ASSERT_EQ(differing, 1) << Text(a) << " and " << Text(b) << " are no neighbours";
        ++moves;
        if (!listed.empty()) {
          ++crossings[i];
          for (const int32_t other : listed) ++crossings[static_cast<size_t>(other)];
        }
      }
      ASSERT_TRUE(std::find(listed.begin(), listed.end(), static_cast<int32_t>(i)) == listed.end())
          << "line visits " << Text(line.Points[j]) << " twice";
      listed.push_back(static_cast<int32_t>(i));
    }
  }
  int passages = 0;
  int freeCells = 0;
  for (const TMazePoint& p : CellsInVisitOrder(state)) {
    ASSERT_EQ(state.Lines(p), at(p)) << "cell list at " << Text(p);
    passages += __builtin_popcount(state.Cell(p));
    freeCells += at(p).empty();
    if (at(p).empty()) {
      ASSERT_EQ(state.Cell(p), 0) << "a cell no line visited is open at " << Text(p);
    }
  }
  EXPECT_EQ(passages, 2 * moves) << "every passage is opened by exactly one move";
  EXPECT_EQ(generation.FreeCount(), freeCells);
  for (size_t i = 0; i < crossings.size(); ++i) {
    EXPECT_EQ(generation.Lines()[i].Crossings, std::min(crossings[i], 255)) << "line " << i;
  }
}

void ExpectRouteLengthsMatchBfs(TMazeGenerationProbe& generation, bool onlyFullLength) {
  // A line's own moves join its ends, so their distance is at most PathLen and stays below this
  // cap.
  const int32_t cap = generation.PathLen() + 1;
  for (size_t i = 0; i < generation.Lines().size(); ++i) {
    const TLine& line = generation.Lines()[i];
    // The scan can only accept lines of exactly PathLen moves, so between the passes of an attempt
    // the shorter ones may be left out.
    if (onlyFullLength && line.Steps != generation.PathLen()) continue;
    const int32_t bfs = BfsDistance(generation.State(), line.Points.front(), line.Points.back(), cap);
    ASSERT_EQ(generation.RouteLength(static_cast<int32_t>(i)), bfs) << "line " << i;
  }
}

// Whether a and b differ along each of the first `dims` axes: the start and the
// destination share no coordinate of the maze.
bool EveryCoordinateDiffers(const TMazePoint& a, const TMazePoint& b, uint8_t dims) {
  int differing = 0;
  for (uint8_t axis = 0; axis < dims; ++axis) differing += a[axis] != b[axis] ? 1 : 0;
  return differing == dims;
}

// The line the scan must accept: the highest index that passes all tests,
// with the route judged by breadth-first search.
int HighestPassingLine(TMazeGenerationProbe& generation) {
  int found = -1;
  for (size_t i = 0; i < generation.Lines().size(); ++i) {
    const TLine& line = generation.Lines()[i];
    if (line.Steps == generation.PathLen() && line.Crossings >= generation.MinCrossings() &&
        EveryCoordinateDiffers(line.Points.front(), line.Points.back(), generation.State().MazeDims) &&
        BfsDistance(generation.State(), line.Points.front(), line.Points.back(), generation.PathLen() + 1) ==
            generation.PathLen()) {
      found = static_cast<int>(i);
    }
  }
  return found;
}

class SeededMazes : public testing::TestWithParam<TSetting> {};

TEST_P(SeededMazes, HoldTheGridAndRouteInvariants) {
  const TSetting setting = GetParam();
  const TGeneratorArgs args = GeneratorArgs(setting.Dims, setting.Size);
  for (uint32_t seed = 1; seed <= setting.Seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << int{setting.Dims} << " axes, size " << int{setting.Size} << ", seed "
                                    << seed);
    TMaze state = MazeState(setting.Dims, setting.Size);
    TMazeGenerationProbe generation(state, args.PathLen, args.MinCrossings, args.LineBudget, seed);
    const TGenerationStats stats = generation.Run();

    ASSERT_NO_FATAL_FAILURE(ExpectSoundPassages(state));
    ASSERT_NO_FATAL_FAILURE(ExpectLinesMatchTheirReplay(generation));
    ASSERT_NO_FATAL_FAILURE(ExpectRouteLengthsMatchBfs(generation, false));

    // Lowered at the 10th, 20th, ... reset, the PathLen never below the axis count.
    EXPECT_EQ(stats.PathLen, Lowered(args.PathLen, stats.Resets / 10, setting.Dims));
    EXPECT_EQ(stats.MinCrossings, Lowered(args.MinCrossings, stats.Resets / 10, 0));
    EXPECT_EQ(stats.Lines, static_cast<int32_t>(generation.Lines().size()));

    for (int axis = setting.Dims; axis < AxisCount; ++axis) {
      EXPECT_EQ(state.CurPos[axis], 0);
      EXPECT_EQ(state.EndPos[axis], 0);
    }
    EXPECT_TRUE(EveryCoordinateDiffers(state.CurPos, state.EndPos, setting.Dims))
        << Text(state.CurPos) << " " << Text(state.EndPos);
    EXPECT_EQ(BfsDistance(state, state.CurPos, state.EndPos, 1000), stats.PathLen)
        << (setting.Dims == 2 ? Picture(state) : "");

    const int accepted = HighestPassingLine(generation);
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(state.CurPos, generation.Lines()[static_cast<size_t>(accepted)].Points.front());
    EXPECT_EQ(state.EndPos, generation.Lines()[static_cast<size_t>(accepted)].Points.back());
  }
}

TEST_P(SeededMazes, RouteLengthEqualsBfsAfterEveryPass) {
  // The checks the scan makes, and the same question for every line, on the
  // intermediate mazes of whole generations, failed attempts included.
  const TSetting setting = GetParam();
  const TGeneratorArgs args = GeneratorArgs(setting.Dims, setting.Size);
  for (uint32_t seed = 1001; seed <= 1000 + setting.Seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << int{setting.Dims} << " axes, size " << int{setting.Size} << ", seed "
                                    << seed);
    TMaze state = MazeState(setting.Dims, setting.Size);
    TMazeGenerationProbe generation(state, args.PathLen, args.MinCrossings, args.LineBudget, seed);
    bool accepted = false;
    while (!accepted) {
      accepted = generation.Pass();
      const bool attemptEnds = accepted || generation.ResetDue();
      ASSERT_NO_FATAL_FAILURE(ExpectRouteLengthsMatchBfs(generation, !attemptEnds));
      if (attemptEnds) {
        ASSERT_NO_FATAL_FAILURE(ExpectLinesMatchTheirReplay(generation));
      }
    }
  }
}

TEST_P(SeededMazes, GenerateMazeIsReproducibleFromItsSeed) {
  const TSetting setting = GetParam();
  const TGeneratorArgs args = GeneratorArgs(setting.Dims, setting.Size);
  for (uint32_t seed = 77; seed < 80; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TMaze first = MazeState(setting.Dims, setting.Size);
    TMaze second = MazeState(setting.Dims, setting.Size);
    // A grid left over from another maze must not matter.
    GenerateMaze(second, args.PathLen, args.MinCrossings, args.LineBudget, seed + 1000);
    const TGenerationStats a = GenerateMaze(first, args.PathLen, args.MinCrossings, args.LineBudget, seed);
    const TGenerationStats b = GenerateMaze(second, args.PathLen, args.MinCrossings, args.LineBudget, seed);
    EXPECT_EQ(a.Resets, b.Resets);
    EXPECT_EQ(a.RouteChecks, b.RouteChecks);
    EXPECT_EQ(first.CurPos, second.CurPos);
    EXPECT_EQ(first.EndPos, second.EndPos);
    for (const TMazePoint& p : CellsInVisitOrder(first)) ASSERT_EQ(first.Cell(p), second.Cell(p)) << Text(p);
  }
}

INSTANTIATE_TEST_SUITE_P(AllSettings, SeededMazes, testing::ValuesIn(AllSettings()), SettingName);

}  // namespace
