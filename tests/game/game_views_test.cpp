// SPDX-License-Identifier: MIT
// Views and position texts by the rules alone: which views a maze offers, what a
// selection does, and the text of a cell.

#include <gtest/gtest.h>

#include <vector>

#include "common/maze_picture.h"
#include "common/maze_state.h"
#include "game/game.h"
#include "game_test_support.h"

namespace {

using game_test::PressArrow;
using game_test::TGameRecord;

// A maze of `dims` axes, size 4, in `view`, not playing.
TGame GameOf(TDrivenClock& clock, uint8_t dims, uint8_t view = 0, bool playing = false) {
  TMaze state = MazeState(dims, 4);
  state.EndPos = P(3, 3, dims > 2 ? 3 : 0, dims > 3 ? 3 : 0);
  return TGame(clock.Source(), state, view, playing);
}

TEST(GameViews, NoViewIsOfferedBeforeTheFirstGame) {
  TDrivenClock clock;
  TGame game(clock.Source());
  for (uint8_t view = 0; view < 8; ++view) {
    SCOPED_TRACE(int{view});
    EXPECT_FALSE(game.Offers(view));
    EXPECT_FALSE(game.SelectView(view));
    EXPECT_EQ(game.ViewIndex(), 0);
  }
}

// Two axes offer X - Y only, three the views of X, Y and Z, four all six.
TEST(GameViews, AMazeOffersTheViewsOfItsAxes) {
  const struct {
    uint8_t Dims;
    bool Offered[6];
  } cases[] = {
      {0, {false, false, false, false, false, false}},
      {2, {true, false, false, false, false, false}},
      {3, {true, true, true, false, false, false}},
      {4, {true, true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    for (uint8_t view = 0; view < 6; ++view) {
      SCOPED_TRACE(testing::Message() << int{c.Dims} << " axes, view " << int{view});
      EXPECT_EQ(TGame::ViewOffered(view, c.Dims), c.Offered[view]);
    }
    for (uint8_t view : {6, 7, 128, 255}) EXPECT_FALSE(TGame::ViewOffered(view, c.Dims)) << int{view};
  }
}

TEST(GameViews, ThreeAxesRefuseTheViewsOfKAndEveryOtherNumber) {
  TDrivenClock clock;
  TGame game = GameOf(clock, 3, 0, true);
  ASSERT_TRUE(game.SelectView(2));
  const TGameRecord before(game);
  for (uint8_t view : {3, 4, 5, 6, 255}) {
    SCOPED_TRACE(int{view});
    EXPECT_FALSE(game.SelectView(view));
    TGameRecord(game).ExpectSame(before);
  }
}

TEST(GameViews, SelectingTheCurrentViewAsksForAFullRedrawAgain) {
  TDrivenClock clock;
  TGame game = GameOf(clock, 3, 0, true);
  EXPECT_TRUE(game.SelectView(2));
  EXPECT_TRUE(game.SelectView(2));
  EXPECT_EQ(game.ViewIndex(), 2);
  EXPECT_TRUE(game.SelectView(0));
  EXPECT_EQ(game.ViewIndex(), 0);
}

TEST(GameViews, ViewsSwitchWhetherAGameRunsOrNotAndChangeNothingElse) {
  for (bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "playing" : "finished");
    TDrivenClock clock;
    TGame game = GameOf(clock, 4, 0, playing);
    const TGameRecord before(game);
    for (uint8_t view : {4, 1, 5, 3, 2}) {
      EXPECT_TRUE(game.SelectView(view));
      EXPECT_EQ(game.ViewIndex(), view);
    }
    EXPECT_TRUE(game.SelectView(0));
    TGameRecord(game).ExpectSame(before);
  }
}

// After a won game every view still switches (the window then draws the face in each).
TEST(GameViews, AfterAWonGameEveryOfferedViewSwitches) {
  TDrivenClock clock;
  TMaze state = SliceState(3, 0, {"o o o", "     ", "o S-E", "     ", "o o o"}, P(0, 0, 1));
  TGame game(clock.Source(), state, 0, true);
  ASSERT_EQ(PressArrow(game, TArrow::Right).Outcome, TMoveOutcome::Finished);
  EXPECT_TRUE(game.SelectView(2));
  EXPECT_TRUE(game.SelectView(1));
  EXPECT_FALSE(game.SelectView(3)) << "a view of the K axis, which this maze has not";
  EXPECT_EQ(game.ViewIndex(), 1);
  EXPECT_EQ(game.Maze().CurPos, P(2, 1, 1));
}

TEST(GamePositionText, ShowsTheLettersAndOneBasedCoordinatesOfTheMazesAxes) {
  const struct {
    uint8_t Dims;
    TMazePoint Pos;
    const char* Text;
  } cases[] = {
      {2, P(0, 2), "(X, Y) = (1, 3)"},
      {2, P(9, 9, 4, 7), "(X, Y) = (10, 10)"},
      {3, P(2, 0, 1, 5), "(X, Y, Z) = (3, 1, 2)"},
      {4, P(9, 0, 3, 1), "(X, Y, Z, K) = (10, 1, 4, 2)"},
      {4, P(0, 0, 0, 0), "(X, Y, Z, K) = (1, 1, 1, 1)"},
  };
  TDrivenClock clock;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TMaze state = MazeState(c.Dims, 10);
    EXPECT_EQ(TGame(clock.Source(), state).PosToText(c.Pos), c.Text);
  }
  EXPECT_EQ(TGame(clock.Source()).PosToText(P(1, 2, 3, 4)), "() = ()") << "before the first game";
}

// The open ways of one cell seen in each view: the player at (1, 1, 1) opens along +X,
// -Y and +Z, and nothing else, so each view's arrows name a different pair.
TEST(GameViews, OpenWaysAreTheArrowsOfTheCurrentViewThatTheCellOpens) {
  TMaze state = MazeState(3, 3);
  state.CurPos = P(1, 1, 1);
  state.EndPos = P(2, 2, 2);
  OpenPassage(state, state.CurPos, 0, +1);
  OpenPassage(state, state.CurPos, 1, -1);
  OpenPassage(state, state.CurPos, 2, +1);
  TDrivenClock clock;
  TGame game(clock.Source(), state, 0, true);
  const struct {
    uint8_t View;
    std::vector<TArrow> Ways;
  } cases[] = {
      {0, {TArrow::Right, TArrow::Down}},  // X - Y: +X is Right, -Y is Down
      {1, {TArrow::Left, TArrow::Up}},     // Y - Z: -Y is Left, +Z is Up
      {2, {TArrow::Right, TArrow::Up}},    // X - Z: +X is Right, +Z is Up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.View});
    ASSERT_TRUE(game.SelectView(c.View));
    EXPECT_EQ(game.OpenWays(), c.Ways);
  }
}

TEST(GameViews, OpenWaysComeLeftRightUpDownAndNoneBeforeTheFirstGame) {
  TDrivenClock clock;
  const TGame open(clock.Source(), OpenCentreState(), 5, false);
  EXPECT_EQ(open.OpenWays(), (std::vector<TArrow>{TArrow::Left, TArrow::Right, TArrow::Up, TArrow::Down}));
  EXPECT_TRUE(TGame(clock.Source()).OpenWays().empty());
}

}  // namespace
