// SPDX-License-Identifier: MIT
// Moves by the rules alone: arrows along the current view's axes, walls, the finish at
// the destination, and the moves that mean nothing.

#include <gtest/gtest.h>

#include <vector>

#include "common/maze_fixtures.h"
#include "common/maze_picture.h"
#include "common/maze_route.h"
#include "common/maze_state.h"
#include "game/game.h"
#include "game_test_support.h"

namespace {

using game_test::AllArrows;
using game_test::PressArrow;
using game_test::StartGame;
using game_test::TGameRecord;

const char* ArrowName(TArrow arrow) {
  switch (arrow) {
    case TArrow::Left:
      return "Left";
    case TArrow::Up:
      return "Up";
    case TArrow::Right:
      return "Right";
    case TArrow::Down:
      break;
  }
  return "Down";
}

// The arrows' steps of a view not shown, as a screen reader's description asks for them,
// come from the same rule; there is no seventh view to ask for.
TEST(GameArrows, StepOfAViewThatIsNotCurrentFollowsThatView) {
  TDrivenClock clock;
  const TGame game(clock.Source(), MazeState(4, 3), 0, false);
  EXPECT_EQ(TGame::ArrowStep(TArrow::Up, 5), (TAxisStep{3, +1})) << "Z - K: Up along K";
  EXPECT_EQ(TGame::ArrowStep(TArrow::Left, 4), (TAxisStep{1, -1})) << "Y - K: Left along Y";
  EXPECT_EQ(game.ArrowStep(TArrow::Up), (TAxisStep{1, +1})) << "the current view, X - Y, stays";
  EXPECT_THROW(TGame::ArrowStep(TArrow::Left, 6), std::out_of_range);
}

// The step an arrow takes in `view`: Left/Right along its first axis, Down/Up along
// its second, Right and Up toward the larger coordinate.
TAxisStep StepOf(uint8_t view, TArrow arrow) {
  const auto [first, second] = ViewAxes[view];
  switch (arrow) {
    case TArrow::Left:
      return {first, -1};
    case TArrow::Right:
      return {first, +1};
    case TArrow::Up:
      return {second, +1};
    case TArrow::Down:
      break;
  }
  return {second, -1};
}

class GameMoves : public ::testing::Test {
 protected:
  TDrivenClock Clock;
};

TEST_F(GameMoves, MoveIntoAWallChangesNothingAndTheOpenWayMovesOneCell) {
  TGame game(Clock.Source(), WalledStart(), 0, true);
  const TGameRecord before(game);
  for (TArrow arrow : {TArrow::Left, TArrow::Up, TArrow::Down}) {
    SCOPED_TRACE(ArrowName(arrow));
    const TMoveResult result = PressArrow(game, arrow);
    EXPECT_EQ(result.Outcome, TMoveOutcome::Wall);
    EXPECT_EQ(result.From, P(1, 1));
    EXPECT_EQ(result.To, P(1, 1));
    TGameRecord(game).ExpectSame(before);
  }
  const TMoveResult moved = PressArrow(game, TArrow::Right);
  EXPECT_EQ(moved.Outcome, TMoveOutcome::Moved);
  EXPECT_EQ(moved.From, P(1, 1));
  EXPECT_EQ(moved.To, P(2, 1));
  EXPECT_EQ(game.Maze().CurPos, P(2, 1));
  EXPECT_TRUE(game.Playing());
}

TEST_F(GameMoves, TheStepOntoTheDestinationFinishesAndLaterArrowsAreIgnored) {
  TGame game(Clock.Source(), WalledStart(), 0, true);
  ASSERT_EQ(PressArrow(game, TArrow::Right).Outcome, TMoveOutcome::Moved);
  const TMoveResult last = PressArrow(game, TArrow::Down);
  EXPECT_EQ(last.Outcome, TMoveOutcome::Finished);
  EXPECT_EQ(last.From, P(2, 1));
  EXPECT_EQ(last.To, P(2, 0));
  EXPECT_EQ(game.Maze().CurPos, game.Maze().EndPos);
  EXPECT_FALSE(game.Playing());
  EXPECT_TRUE(game.CanStart());

  const TGameRecord finished(game);
  for (TArrow arrow : AllArrows) {
    SCOPED_TRACE(ArrowName(arrow));
    const TMoveResult result = PressArrow(game, arrow);
    EXPECT_EQ(result.Outcome, TMoveOutcome::Ignored);
    EXPECT_EQ(result.To, P(2, 0));
  }
  TGameRecord(game).ExpectSame(finished);
}

TEST_F(GameMoves, ArrowsBeforeTheFirstGameAreIgnored) {
  TGame game(Clock.Source());
  const TGameRecord before(game);
  for (TArrow arrow : AllArrows) EXPECT_EQ(PressArrow(game, arrow).Outcome, TMoveOutcome::Ignored);
  for (uint8_t axis = 0; axis < 4; ++axis) EXPECT_EQ(game.TryMove(axis, +1).Outcome, TMoveOutcome::Ignored);
  TGameRecord(game).ExpectSame(before);
}

// Every arrow in every view of a 4-axis maze, from a cell open in all eight
// directions: exactly the coordinate of the view's axis changes. The cells were
// worked out from the views (X, Y), (Y, Z), (X, Z), (X, K), (Y, K), (Z, K), the first
// axis across and the second upward.
TEST_F(GameMoves, ArrowsMoveAlongTheCurrentViewsAxesOnly) {
  TMaze state = OpenCentreState();
  const TMazePoint centre = state.CurPos;
  const struct {
    uint8_t View;
    TArrow Arrow;
    TMazePoint To;
    TAxisStep Step;
  } cases[] = {
      {0, TArrow::Left, P(0, 1, 1, 1), {0, -1}}, {0, TArrow::Right, P(2, 1, 1, 1), {0, +1}},
      {0, TArrow::Up, P(1, 2, 1, 1), {1, +1}},   {0, TArrow::Down, P(1, 0, 1, 1), {1, -1}},
      {1, TArrow::Left, P(1, 0, 1, 1), {1, -1}}, {1, TArrow::Right, P(1, 2, 1, 1), {1, +1}},
      {1, TArrow::Up, P(1, 1, 2, 1), {2, +1}},   {1, TArrow::Down, P(1, 1, 0, 1), {2, -1}},
      {2, TArrow::Left, P(0, 1, 1, 1), {0, -1}}, {2, TArrow::Right, P(2, 1, 1, 1), {0, +1}},
      {2, TArrow::Up, P(1, 1, 2, 1), {2, +1}},   {2, TArrow::Down, P(1, 1, 0, 1), {2, -1}},
      {3, TArrow::Left, P(0, 1, 1, 1), {0, -1}}, {3, TArrow::Right, P(2, 1, 1, 1), {0, +1}},
      {3, TArrow::Up, P(1, 1, 1, 2), {3, +1}},   {3, TArrow::Down, P(1, 1, 1, 0), {3, -1}},
      {4, TArrow::Left, P(1, 0, 1, 1), {1, -1}}, {4, TArrow::Right, P(1, 2, 1, 1), {1, +1}},
      {4, TArrow::Up, P(1, 1, 1, 2), {3, +1}},   {4, TArrow::Down, P(1, 1, 1, 0), {3, -1}},
      {5, TArrow::Left, P(1, 1, 0, 1), {2, -1}}, {5, TArrow::Right, P(1, 1, 2, 1), {2, +1}},
      {5, TArrow::Up, P(1, 1, 1, 2), {3, +1}},   {5, TArrow::Down, P(1, 1, 1, 0), {3, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << int{c.View} << ", " << ArrowName(c.Arrow));
    TGame game(Clock.Source(), state, c.View, true);
    EXPECT_EQ(game.ArrowStep(c.Arrow), c.Step);
    EXPECT_EQ(TGame::ArrowStep(c.Arrow, c.View), c.Step) << "the step of the view named";
    const TMoveResult result = PressArrow(game, c.Arrow);
    EXPECT_EQ(result.Outcome, TMoveOutcome::Moved);
    EXPECT_EQ(result.From, centre);
    EXPECT_EQ(result.To, c.To);
    EXPECT_EQ(game.Maze().CurPos, c.To);
  }
}

TEST_F(GameMoves, AnyOtherAxisOrSignIsIgnored) {
  TMaze state = OpenCentreState();
  state.EndPos = P(0, 0, 0, 0);
  TGame game(Clock.Source(), state, 0, true);
  const TGameRecord before(game);
  const struct {
    uint8_t Axis;
    int8_t Sign;
  } cases[] = {{4, 1}, {7, -1}, {255, 1}, {0, 0}, {1, 2}, {2, -2}, {3, 127}, {0, -128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << int{c.Axis} << ", sign " << int{c.Sign});
    EXPECT_EQ(game.TryMove(c.Axis, c.Sign).Outcome, TMoveOutcome::Ignored);
    TGameRecord(game).ExpectSame(before);
  }
}

// From a cell with every passage closed, in the middle of a maze of 2, 3 and 4 axes, a
// step either way along each axis the maze has is a wall and changes nothing.
TEST_F(GameMoves, EveryDirectionOfEveryAxisFromAClosedCellIsAWall) {
  for (uint8_t dims = 2; dims <= 4; ++dims) {
    TMaze state = MazeState(dims, 3);
    state.CurPos = P(1, 1, dims > 2 ? 1 : 0, dims > 3 ? 1 : 0);
    state.EndPos = P(0, 0);
    TGame game(Clock.Source(), state, 0, true);
    const TGameRecord before(game);
    for (uint8_t axis = 0; axis < dims; ++axis) {
      for (int8_t sign : {int8_t{-1}, int8_t{+1}}) {
        SCOPED_TRACE(testing::Message()
                     << int{dims} << " axes, axis " << int{axis} << ", sign " << int{sign});
        const TMoveResult result = game.TryMove(axis, sign);
        EXPECT_EQ(result.Outcome, TMoveOutcome::Wall);
        EXPECT_EQ(result.To, state.CurPos);
        TGameRecord(game).ExpectSame(before);
      }
    }
  }
}

// A generated maze has no passage out of the grid nor along an axis it does not use; a
// state handed in may, and such a step is a wall rather than a step off the arrays.
TEST_F(GameMoves, APassageOutOfTheMazeInAHandMadeStateIsAWall) {
  const struct {
    const char* Name;
    TMazePoint From;
    uint8_t Axis;
    int8_t Sign;
  } cases[] = {
      {"beyond the largest X", P(2, 1), 0, +1},
      {"below X = 0", P(0, 1), 0, -1},
      {"beyond the largest Y", P(1, 2), 1, +1},
      {"along Z, which the maze does not use", P(1, 1), 2, +1},
      {"along K, which the maze does not use", P(1, 1), 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TMaze state = MazeState(2, 3);
    SetBit(state.Cell(c.From), DirCode(c.Axis, c.Sign), true);
    state.CurPos = c.From;
    state.EndPos = P(0, 0) == c.From ? P(2, 2) : P(0, 0);
    TGame game(Clock.Source(), state, 0, true);
    const TMoveResult result = game.TryMove(c.Axis, c.Sign);
    EXPECT_EQ(result.Outcome, TMoveOutcome::Wall);
    EXPECT_EQ(game.Maze().CurPos, c.From);
  }
}

// Along a seeded game's shortest route: before each step every arrow of the view is
// tried; one whose passage bit is closed is a wall and changes nothing, an open one steps one cell along the
// arrow's axis, and its opposite brings the player back, since passages are open both ways.
TEST_F(GameMoves, WallsAlongARouteChangeNothingAndOpenArrowsStepOneCellBothWays) {
  const uint32_t seed = 44;
  TGame game(Clock.Source());
  ASSERT_TRUE(StartGame(game, TGameSettings{4, 4}, seed));
  const std::vector<route_test::TStep> route = route_test::ShortestRoute(game.Maze());
  ASSERT_FALSE(route.empty()) << "seed " << seed;
  const struct {
    TArrow Arrow, Back;
  } pairs[] = {{TArrow::Left, TArrow::Right},
               {TArrow::Right, TArrow::Left},
               {TArrow::Up, TArrow::Down},
               {TArrow::Down, TArrow::Up}};
  int walls = 0, moves = 0;
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << i);
    ASSERT_TRUE(game.SelectView(route_test::ViewHolding(route[i].Axis, 4)));
    for (const auto& pair : pairs) {
      SCOPED_TRACE(ArrowName(pair.Arrow));
      const TGameRecord before(game);
      const TAxisStep step = StepOf(game.ViewIndex(), pair.Arrow);
      const bool open = HasBit(game.Maze().Cell(before.CurPos), DirCode(step.Axis, step.Sign));
      const TMoveResult result = PressArrow(game, pair.Arrow);
      if (!open) {
        ++walls;
        EXPECT_EQ(result.Outcome, TMoveOutcome::Wall);
        TGameRecord(game).ExpectSame(before);
        continue;
      }
      ASSERT_EQ(result.Outcome, TMoveOutcome::Moved);
      ++moves;
      TMazePoint expected = before.CurPos;
      expected[step.Axis] = static_cast<uint8_t>(expected[step.Axis] + step.Sign);
      EXPECT_EQ(result.To, expected);
      EXPECT_EQ(PressArrow(game, pair.Back).To, before.CurPos) << "the way back is walled";
      TGameRecord(game).ExpectSame(before);
    }
    const std::optional<TArrow> arrow = route_test::ArrowFor(game.ViewIndex(), route[i]);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(PressArrow(game, *arrow).Outcome, TMoveOutcome::Moved);
  }
  EXPECT_GT(walls, 0);
  EXPECT_GT(moves, 0);
}

}  // namespace
