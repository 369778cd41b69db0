// SPDX-License-Identifier: MIT
// The start of a game by the rules alone: the maze of the settings and the seed, view 0,
// the clock, and the starts that are refused.

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <vector>

#include "common/maze_picture.h"
#include "common/maze_route.h"
#include "common/maze_state.h"
#include "game/game.h"
#include "game_test_support.h"
#include "maze/maze_generator.h"

namespace {

using game_test::StartGame;
using game_test::TGameRecord;

class GameStart : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure()) std::cerr << "maze seed: " << Seed << "\n";
  }

  // Walks the shortest way to the destination.
  void Finish() {
    const std::vector<route_test::TStep> route = route_test::ShortestRoute(Game.Maze());
    ASSERT_FALSE(route.empty()) << "the destination cannot be reached";
    for (const route_test::TStep& step : route) Game.TryMove(step.Axis, step.Sign);
    ASSERT_FALSE(Game.Playing()) << "the game did not finish at the destination";
  }

  TDrivenClock Clock;
  uint32_t Seed = 20240607;
  TGame Game{Clock.Source()};
};

TEST_F(GameStart, BeforeTheFirstGameThereIsNoMazeAndAGameCanStart) {
  EXPECT_EQ(Game.Maze().MazeDims, 0);
  EXPECT_FALSE(Game.Playing());
  EXPECT_TRUE(Game.CanStart());
  EXPECT_EQ(Game.ShownSeconds(), std::nullopt);
  EXPECT_EQ(Clock.Readings, 0) << "the clock was read before any game";
}

// The numbers each setting hands the generator, worked out from the rule
// PathLen = (size - 1) * dims, MinCrossings = PathLen / 6, LineBudget =
// (size - 1)^(dims - 1) / dims: the game's maze is the one those numbers and the same
// seed make.
TEST_F(GameStart, MazeIsTheOneThePathLengthCrossingsBudgetAndSeedOfTheSettingMake) {
  const struct {
    uint8_t Dims, Size;
    uint16_t PathLen, MinCrossings, LineBudget;
  } cases[] = {{2, 3, 4, 0, 1},   {2, 10, 18, 3, 4}, {3, 4, 9, 1, 3},
               {3, 8, 21, 3, 16}, {4, 3, 8, 1, 2},   {4, 10, 36, 6, 182}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.Dims} << " axes, size " << int{c.Size});
    Clock.Advance(std::chrono::minutes(3));
    ASSERT_TRUE(StartGame(Game, TGameSettings{c.Dims, c.Size}, Seed));
    TMaze expected = MazeState(c.Dims, c.Size);
    GenerateMaze(expected, c.PathLen, c.MinCrossings, c.LineBudget, Seed);
    EXPECT_EQ(Game.Maze().MazeDims, c.Dims);
    EXPECT_EQ(Game.Maze().MazeSize, c.Size);
    EXPECT_EQ(Game.Maze().CurPos, expected.CurPos);
    EXPECT_EQ(Game.Maze().EndPos, expected.EndPos);
    EXPECT_NE(Game.Maze().CurPos, Game.Maze().EndPos);
    int differing = 0;
    expected.ForEachCell(0, [&](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t&) {
      const TMazePoint p{x, y, z, k};
      differing += Game.Maze().Cell(p) != expected.Cell(p) || Game.Maze().Lines(p) != expected.Lines(p);
      return false;
    });
    EXPECT_EQ(differing, 0) << "cells differ from the maze of these arguments";
    EXPECT_EQ(Game.ViewIndex(), 0);
    EXPECT_TRUE(Game.Playing());
    EXPECT_FALSE(Game.CanStart());
    EXPECT_TRUE(Game.StartTime() == Clock.Now) << "the clock did not start with the game";
    ASSERT_NO_FATAL_FAILURE(Finish());
  }
}

TEST_F(GameStart, StartDuringAGameIsRefusedAndChangesNothing) {
  ASSERT_TRUE(StartGame(Game, TGameSettings{3, 4}, Seed));
  const TGameRecord before(Game);
  const int readings = Clock.Readings;
  Clock.Advance(std::chrono::seconds(2));
  EXPECT_FALSE(StartGame(Game, TGameSettings{2, 5}, Seed + 1));
  TGameRecord(Game).ExpectSame(before);
  EXPECT_EQ(Clock.Readings, readings) << "a refused start read the clock";
  EXPECT_TRUE(Game.Playing());
}

TEST_F(GameStart, SettingsOutsideTheirRangesThrowAndLeaveTheFinishedGame) {
  ASSERT_TRUE(StartGame(Game, TGameSettings{4, 3}, Seed));
  ASSERT_TRUE(Game.SelectView(5));
  ASSERT_NO_FATAL_FAILURE(Finish());
  const TGameRecord finished(Game);
  const TGameSettings cases[] = {{0, 5}, {1, 5}, {5, 5}, {255, 5}, {2, 0}, {2, 2}, {3, 11}, {4, 255}};
  for (const TGameSettings& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.Dims} << " axes, size " << int{c.Size});
    EXPECT_THROW(StartGame(Game, c, Seed), std::out_of_range);
    TGameRecord(Game).ExpectSame(finished);
  }
  EXPECT_TRUE(Game.CanStart());
}

TEST_F(GameStart, NewGameBeginsInViewZeroWhateverViewTheLastEndedIn) {
  TMaze won = MazeState(4, 3);
  won.CurPos = won.EndPos = P(1, 1, 1, 1);
  Game = TGame(Clock.Source(), won, 5);
  ASSERT_TRUE(StartGame(Game, TGameSettings{2, 4}, Seed));
  EXPECT_EQ(Game.ViewIndex(), 0);
  EXPECT_EQ(Game.Maze().MazeDims, 2);
  EXPECT_FALSE(Game.SelectView(5)) << "a two-axis maze offered the Z - K view";
}

TEST_F(GameStart, TheSameSeedGivesTheSameMazeAndAnotherSeedAnotherOne) {
  ASSERT_TRUE(StartGame(Game, TGameSettings{3, 6}, Seed));
  TDrivenClock otherClock;
  TGame same(otherClock.Source());
  TGame other(otherClock.Source());
  ASSERT_TRUE(StartGame(same, TGameSettings{3, 6}, Seed));
  ASSERT_TRUE(StartGame(other, TGameSettings{3, 6}, Seed + 1));
  EXPECT_EQ(TGameRecord(same).Cells, TGameRecord(Game).Cells);
  EXPECT_EQ(same.Maze().CurPos, Game.Maze().CurPos);
  EXPECT_EQ(same.Maze().EndPos, Game.Maze().EndPos);
  EXPECT_NE(TGameRecord(other).Cells, TGameRecord(Game).Cells) << "seed " << Seed + 1;
}

// --- A start in two halves ---------------------------------------------------------------

// A front end shows the new maze before its clock runs: between NewMaze and Begin the
// maze is there, but the game does not run and the clock keeps the last game's figure.
TEST_F(GameStart, NewMazeMakesTheMazeButOnlyBeginRunsTheGameAndStartsTheClock) {
  ASSERT_TRUE(StartGame(Game, TGameSettings{2, 3}, Seed));
  Clock.Advance(std::chrono::seconds(9));
  ASSERT_TRUE(Game.Tick());
  ASSERT_NO_FATAL_FAILURE(Finish());
  const TClock::time_point lastStart = Game.StartTime();
  const int readings = Clock.Readings;

  ASSERT_TRUE(Game.NewMaze(TGameSettings{3, 5}, Seed + 1));
  TDrivenClock otherClock;
  TGame started(otherClock.Source());
  ASSERT_TRUE(StartGame(started, TGameSettings{3, 5}, Seed + 1));
  EXPECT_EQ(TGameRecord(Game).Cells, TGameRecord(started).Cells)
      << "not the maze a fresh game makes of the seed";
  EXPECT_EQ(Game.Maze().CurPos, started.Maze().CurPos);
  EXPECT_EQ(Game.Maze().EndPos, started.Maze().EndPos);
  EXPECT_EQ(Game.ViewIndex(), 0);
  EXPECT_FALSE(Game.Playing());
  EXPECT_EQ(Clock.Readings, readings) << "the maze alone read the clock";
  EXPECT_TRUE(Game.StartTime() == lastStart);
  EXPECT_EQ(Game.ShownSeconds(), 9) << "the last game's figure went off show";
  EXPECT_EQ(Game.Tick(), std::nullopt) << "the clock ticked before the game began";
  const route_test::TStep first = route_test::ShortestRoute(Game.Maze()).front();
  EXPECT_EQ(Game.TryMove(first.Axis, first.Sign).Outcome, TMoveOutcome::Ignored);
  EXPECT_TRUE(Game.SelectView(2)) << "the new maze's views are not offered";
  EXPECT_TRUE(Game.SelectView(0));

  Clock.Advance(std::chrono::milliseconds(700));  // the new maze being drawn
  ASSERT_TRUE(Game.Begin());
  EXPECT_TRUE(Game.Playing());
  EXPECT_TRUE(Game.StartTime() == Clock.Now) << "the clock did not start at Begin";
  EXPECT_EQ(Game.ShownSeconds(), 9) << "the figure stays until the new game's first tick";
  EXPECT_EQ(Game.TryMove(first.Axis, first.Sign).Outcome, TMoveOutcome::Moved);
}

TEST_F(GameStart, BeginWithoutAWaitingMazeAndNewMazeDuringAGameAreRefused) {
  EXPECT_FALSE(Game.Begin()) << "before the first maze";
  EXPECT_FALSE(Game.Playing());
  EXPECT_EQ(Clock.Readings, 0);

  ASSERT_TRUE(Game.NewMaze(TGameSettings{2, 4}, Seed));
  ASSERT_TRUE(Game.Begin());
  const TGameRecord running(Game);
  Clock.Advance(std::chrono::seconds(3));
  EXPECT_FALSE(Game.Begin()) << "twice for one maze";
  EXPECT_FALSE(Game.NewMaze(TGameSettings{3, 3}, Seed + 1)) << "a new maze during a game";
  TGameRecord(Game).ExpectSame(running);

  ASSERT_NO_FATAL_FAILURE(Finish());
  const TGameRecord finished(Game);
  EXPECT_FALSE(Game.Begin()) << "the finished maze ran again";
  TGameRecord(Game).ExpectSame(finished);
}

// --- Games handed in as a state ---------------------------------------------------------

TEST(GameFromState, StatesNoGameCanBeInAreRefused) {
  TDrivenClock clock;
  const struct {
    const char* Name;
    void (*Spoil)(TMaze&);
    uint8_t View = 0;
    bool Playing = false;
  } cases[] = {
      {"one axis", [](TMaze& s) { s.MazeDims = 1; }},
      {"five axes", [](TMaze& s) { s.MazeDims = 5; }},
      {"size below 3", [](TMaze& s) { s.MazeSize = 2; }},
      {"size beyond the arrays", [](TMaze& s) { s.MazeSize = 4; }},
      {"player outside the grid", [](TMaze& s) { s.CurPos = P(3, 0); }},
      {"player off the maze's axes", [](TMaze& s) { s.CurPos = P(0, 0, 1); }},
      {"no destination", [](TMaze& s) { s.EndPos = NoCell; }},
      {"no such view", [](TMaze&) {}, 6},
      {"a view the maze does not offer", [](TMaze&) {}, 1},
      {"playing without a maze", [](TMaze& s) { s.MazeDims = 0; }, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TMaze state = MazeState(2, 3);
    state.EndPos = P(2, 2);
    c.Spoil(state);
    EXPECT_THROW(TGame(clock.Source(), state, c.View, c.Playing), std::invalid_argument);
  }
}

TEST(GameFromState, ARunningGameStartsItsClockAndAFinishedOneDoesNot) {
  TDrivenClock clock;
  TMaze state = SliceState(4, 5, {"o o o", "     ", "o S-o", "     ", "o o E"}, P(1, 1, 1, 1));
  const TGame running(clock.Source(), state, 5, true);
  EXPECT_TRUE(running.Playing());
  EXPECT_TRUE(running.StartTime() == clock.Now);
  EXPECT_EQ(running.ViewIndex(), 5);
  EXPECT_EQ(running.Maze().CurPos, P(1, 1, 1, 1));

  const int readings = clock.Readings;
  const TGame finished(clock.Source(), state, 5, false);
  EXPECT_FALSE(finished.Playing());
  EXPECT_EQ(clock.Readings, readings);
  EXPECT_EQ(TGame(clock.Source(), TMaze()).Maze().MazeDims, 0) << "the state before the first game";
}

TEST(GameFromState, AGameWithoutAClockIsRefused) {
  EXPECT_THROW(TGame{TClockSource{}}, std::invalid_argument);
  EXPECT_THROW(TGame(TClockSource{}, TMaze()), std::invalid_argument);
}

}  // namespace
