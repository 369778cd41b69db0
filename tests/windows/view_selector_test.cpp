// SPDX-License-Identifier: MIT
// The view buttons and SelectView through the real main window: buttons made at the
// first showing, which views a maze offers, F1..F6 and clicks, and the picture each
// selection leaves on the window.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QImage>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "common/main_window_probe.h"
#include "common/maze_picture.h"
#include "slice_test_support.h"
#include "windows/main_window.h"

namespace {

using namespace slice_test;

const char* const Captions[] = {"X - Y   [F1]", "Y - Z   [F2]", "X - Z   [F3]",
                                "X - K   [F4]", "Y - K   [F5]", "Z - K   [F6]"};
const int Tops[] = {28, 52, 76, 100, 124, 148};
// What a pointer resting on each button shows: its two axes and its key.
const char* const Tips[] = {"X - Y (F1)", "Y - Z (F2)", "X - Z (F3)",
                            "X - K (F4)", "Y - K (F5)", "Z - K (F6)"};

QToolButton* ViewButton(TFMain& window, int view) {
  return window.findChild<QToolButton*>(QString("BDim%1").arg(view));
}

std::string VisibleButtons(TFMain& window) {
  std::string names;
  for (int view = 0; view < 6; ++view) {
    if (!ViewButton(window, view)->isHidden()) names += "BDim" + std::to_string(view) + " ";
  }
  return names;
}

std::string DownButtons(TFMain& window) {
  std::string names;
  for (int view = 0; view < 6; ++view) {
    if (ViewButton(window, view)->isChecked()) names += "BDim" + std::to_string(view) + " ";
  }
  return names;
}

// A game start as far as the views are concerned: the new maze, the buttons it
// offers, then view 0.
void StartGame(TFMain& window, const TMaze& game) {
  SetGameOf(window, game);
  window.ApplyViewAvailability(game.MazeDims);
  window.SelectView(0);
}

void EndGame(TFMain& window) { SetGameOf(window, MazeOf(window), ViewIndexOf(window), false); }

// A closed maze of `dims` axes but for a few passages, the player at `cur`.
TMaze Maze(uint8_t dims, uint8_t size, TMazePoint cur, TMazePoint end) {
  TMaze game = MazeState(dims, size);
  game.CurPos = cur;
  game.EndPos = end;
  return game;
}

QImage Screen(TFMain& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool SameSlice(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32).copy(SliceArea) ==
         b.convertToFormat(QImage::Format_RGB32).copy(SliceArea);
}

// What a full redraw of `game` in `view` looks like.
QImage Expected(const TMaze& game, uint8_t view) { return Rendered(game, view); }

// Scribbles over the board on the window's picture, without a repaint, so a test
// can tell whether something redrew it.
void Scribble(TFMain& window) {
  TCanvas& canvas = SurfaceOf(window).Canvas();
  canvas.SetBrushColor(StandardColor::Yellow);
  canvas.FillRect(300, 100, 400, 200);
}

// The letters beside the arrows' tips, white on black. The game font's capitals are 7
// or 8 wide and 13 high, centred in the 16 x 16 squares at (524, 344) and (188, 8): 8 or
// 9 columns of room, 4 of them left, and 3 rows, 1 above: at (528, 345) and (192, 9).
void ExpectLetters(const QImage& image, QChar across, QChar upward) {
  QImage expected = BlankClient();
  TCanvas canvas(expected);
  canvas.SetFont(GameFont());
  canvas.SetFontColor(StandardColor::White);
  canvas.SetBrushColor(StandardColor::Black);
  for (const QChar letter : {across, upward}) {
    const QSize extent = canvas.TextExtent(letter);
    ASSERT_TRUE((extent.width() == 7 || extent.width() == 8) && extent.height() == 13)
        << "the game font's " << letter.toLatin1() << " is " << extent.width() << " x " << extent.height();
  }
  canvas.TextOut(528, 345, across);
  canvas.TextOut(192, 9, upward);
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(rgb.copy(525, 344, 15, 16), expected.copy(525, 344, 15, 16))
      << "letter across is not " << across.toLatin1();
  EXPECT_EQ(rgb.copy(188, 8, 16, 16), expected.copy(188, 8, 16, 16))
      << "letter upward is not " << upward.toLatin1();
}

class ViewSelector : public ::testing::Test {
 protected:
  void SetUp() override { Window.show(); }
  TFMain Window;
};

TEST_F(ViewSelector, ButtonsAreMadeAtTheFirstShowingWithNameTagCaptionPlaceAndOneGroup) {
  TFMain fresh;
  EXPECT_EQ(ViewButton(fresh, 0), nullptr) << "made before the window is shown";
  SetGameOf(fresh, MazeState(3, 4), 0, true);
  fresh.show();
  EXPECT_EQ(MazeOf(fresh).MazeDims, 0) << "the first showing marks that no maze exists";
  EXPECT_FALSE(PlayingOf(fresh));
  QButtonGroup* group = ViewButton(Window, 0)->group();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->exclusive());
  for (int view = 0; view < 6; ++view) {
    SCOPED_TRACE(view);
    QToolButton* button = ViewButton(Window, view);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), Captions[view]);
    EXPECT_EQ(button->toolTip(), Tips[view]);
    EXPECT_EQ(button->property("Tag").toInt(), view);
    EXPECT_EQ(button->geometry(), QRect(8, Tops[view], 80, 22));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(button->isCheckable());
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(button->group(), group);
    EXPECT_EQ(button->font().family(), GameFont().family());
  }
  Window.hide();
  Window.show();
  EXPECT_EQ(Window.findChildren<QToolButton*>(QRegularExpression("^BDim")).size(), 6)
      << "made again on a later show";
}

TEST_F(ViewSelector, BeforeTheFirstGameFunctionKeysDoNothingAndNoButtonShows) {
  for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F6}) QTest::keyClick(&Window, key);
  Window.SelectView(0);
  EXPECT_EQ(ViewIndexOf(Window), 0);
  EXPECT_EQ(VisibleButtons(Window), "");
  EXPECT_EQ(DownButtons(Window), "");
  const QImage screen = Screen(Window);
  EXPECT_EQ(Count(screen, SliceArea, BlackRgb), SliceArea.width() * SliceArea.height())
      << "slice drawn with no maze";
}

TEST_F(ViewSelector, GameStartOffersTheViewsOfItsAxesAndBeginsInViewZero) {
  const struct {
    uint8_t Dims;
    const char* Visible;
  } cases[] = {{2, "BDim0 "}, {3, "BDim0 BDim1 BDim2 "}, {4, "BDim0 BDim1 BDim2 BDim3 BDim4 BDim5 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.Dims});
    ASSERT_NO_FATAL_FAILURE(
        StartGame(Window, Maze(c.Dims, 4, P(1, 2), P(3, 3, c.Dims > 2 ? 3 : 0, c.Dims > 3 ? 3 : 0))));
    EXPECT_EQ(VisibleButtons(Window), c.Visible);
    EXPECT_EQ(DownButtons(Window), "BDim0 ");
    EXPECT_EQ(ViewIndexOf(Window), 0);
    EXPECT_TRUE(SameSlice(SurfaceOf(Window).Image(), Expected(MazeOf(Window), 0)));
  }
}

TEST_F(ViewSelector, ThreeAxesIgnoreF4ToF6AndUnofferedViews) {
  ASSERT_NO_FATAL_FAILURE(StartGame(Window, Maze(3, 5, P(1, 2, 3), P(4, 4, 4))));
  QTest::keyClick(&Window, Qt::Key_F3);
  ASSERT_EQ(ViewIndexOf(Window), 2);
  Scribble(Window);
  const QImage before = SurfaceOf(Window).Image();
  for (const Qt::Key key : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F6}) QTest::keyClick(&Window, key);
  for (const uint8_t view : {3, 4, 5, 6, 255}) Window.SelectView(view);
  EXPECT_EQ(ViewIndexOf(Window), 2);
  EXPECT_EQ(DownButtons(Window), "BDim2 ");
  EXPECT_EQ(SurfaceOf(Window).Image(), before) << "the picture was redrawn";
}

TEST_F(ViewSelector, F2ShowsYAcrossAndZUpwardThroughThePlayersX) {
  TMaze game = Maze(3, 3, P(1, 0, 0), P(2, 2, 2));
  OpenPassage(game, P(1, 0, 0), 1, +1);  // along Y: a strip to the right in view 1
  OpenPassage(game, P(0, 0, 0), 2, +1);  // along Z in the slice X = 0: not to be shown
  ASSERT_NO_FATAL_FAILURE(StartGame(Window, game));
  QTest::keyClick(&Window, Qt::Key_F2, Qt::ShiftModifier);  // modifiers change nothing
  EXPECT_EQ(ViewIndexOf(Window), 1);
  EXPECT_EQ(DownButtons(Window), "BDim1 ");
  const QImage screen = Screen(Window);
  // The player's cell is column Y = 0, row Z = 0: the box (268, 216)-(332, 280).
  EXPECT_EQ(Bounds(screen, SliceArea, RedRgb), QRect(QPoint(284, 232), QPoint(315, 263)));
  EXPECT_EQ(Count(screen, QRect(QPoint(328, 220), QPoint(331, 275)), SilverRgb), 4 * 56)
      << "no strip toward +Y";
  EXPECT_EQ(Count(screen, QRect(QPoint(272, 216), QPoint(327, 219)), GrayRgb), 56 * 4)
      << "a strip from another X";
  ASSERT_NO_FATAL_FAILURE(ExpectLetters(screen, 'Y', 'Z'));
  EXPECT_TRUE(SameSlice(screen, Expected(MazeOf(Window), 1)));
}

TEST_F(ViewSelector, SelectingTheCurrentViewRedrawsItInFull) {
  ASSERT_NO_FATAL_FAILURE(StartGame(Window, Maze(3, 4, P(0, 1, 2), P(3, 3, 3))));
  QTest::keyClick(&Window, Qt::Key_F3);
  const QImage expected = Expected(MazeOf(Window), 2);
  Scribble(Window);
  QTest::keyClick(&Window, Qt::Key_F3);
  EXPECT_TRUE(SameSlice(SurfaceOf(Window).Image(), expected)) << "F3 in view 2 did not redraw";
  Scribble(Window);
  QTest::mouseClick(ViewButton(Window, 2), Qt::LeftButton);
  EXPECT_TRUE(ViewButton(Window, 2)->isChecked()) << "clicking the button that is down released it";
  EXPECT_TRUE(SameSlice(SurfaceOf(Window).Image(), expected)) << "a click on the down button did not redraw";
}

TEST_F(ViewSelector, ClickSelectsTheViewOfTheButtonsTag) {
  ASSERT_NO_FATAL_FAILURE(StartGame(Window, Maze(4, 3, P(0, 1, 2, 0), P(2, 2, 2, 2))));
  QTest::mouseClick(ViewButton(Window, 4), Qt::LeftButton);
  EXPECT_EQ(ViewIndexOf(Window), 4);
  EXPECT_EQ(DownButtons(Window), "BDim4 ");
  EXPECT_TRUE(SameSlice(SurfaceOf(Window).Image(), Expected(MazeOf(Window), 4)));
  // The view comes from the low byte of the tag, not from the name.
  ViewButton(Window, 5)->setProperty("Tag", 256 + 3);
  QTest::mouseClick(ViewButton(Window, 5), Qt::LeftButton);
  EXPECT_EQ(ViewIndexOf(Window), 3);
  EXPECT_EQ(DownButtons(Window), "BDim3 ");
}

TEST_F(ViewSelector, TwoAxisGameAfterAFourAxisGameWonInViewFiveShowsOnlyXY) {
  ASSERT_NO_FATAL_FAILURE(StartGame(Window, Maze(4, 3, P(1, 1, 1, 1), P(1, 1, 1, 1))));
  QTest::keyClick(&Window, Qt::Key_F6);
  ASSERT_EQ(DownButtons(Window), "BDim5 ");
  EndGame(Window);

  TMaze next =
      SliceState(2, 0, {"o-o-o E", "|     |", "S-o-o-o", "       ", "o o o o", "       ", "o o o o"});
  ASSERT_NO_FATAL_FAILURE(StartGame(Window, next));
  EXPECT_EQ(VisibleButtons(Window), "BDim0 ");
  EXPECT_EQ(DownButtons(Window), "BDim0 ");
  EXPECT_EQ(ViewIndexOf(Window), 0);
  const QImage screen = Screen(Window);
  ASSERT_NO_FATAL_FAILURE(ExpectLetters(screen, 'X', 'Y'));
  const TBoardGeometry& g = GeometryOf(4);
  EXPECT_EQ(Bounds(screen, SliceArea, RedRgb), g.Point(0, 2));
  EXPECT_EQ(Bounds(screen, SliceArea, LimeRgb), g.Point(3, 3));
  EXPECT_EQ(Count(screen, SliceArea, YellowRgb), 0) << "the last game's face is left over";
  EXPECT_TRUE(SameSlice(screen, Expected(MazeOf(Window), 0)));
}

TEST_F(ViewSelector, AfterAWonGameEveryViewShowsTheFaceAtThePlayersCell) {
  const TMazePoint won = P(2, 0, 1, 2);
  ASSERT_NO_FATAL_FAILURE(StartGame(Window, Maze(4, 3, won, won)));
  EndGame(Window);
  const TBoardGeometry& g = GeometryOf(3);
  for (int view = 0; view < 6; ++view) {
    SCOPED_TRACE(view);
    QTest::keyClick(&Window, static_cast<Qt::Key>(Qt::Key_F1 + view));
    EXPECT_EQ(ViewIndexOf(Window), view);
    const auto [a, b] = ViewAxes[view];
    const QImage& image = SurfaceOf(Window).Image();
    EXPECT_EQ(Bounds(image, SliceArea, YellowRgb) | Bounds(image, g.Cell(won[a], won[b]), BlackRgb),
              g.Point(won[a], won[b]));
    EXPECT_EQ(Count(image, SliceArea, RedRgb), 0);
  }
}

// --- Painting through the window ---------------------------------------------------------

TEST_F(ViewSelector, EveryPaintRedrawsTheWholeSliceFromTheGame) {
  ASSERT_NO_FATAL_FAILURE(
      StartGame(Window, SliceState(3, 0, {"o-o-E", "|    ", "S-o o", "  | |", "o o-o"}, P(0, 0, 2))));
  const QImage expected = Expected(MazeOf(Window), 0);
  Scribble(Window);
  EXPECT_TRUE(SameSlice(Screen(Window), expected)) << "a paint kept a stale picture";
  EXPECT_TRUE(SameSlice(SurfaceOf(Window).Image(), expected));
}

// The game moves the player first; the window then draws the step from the cell left,
// and the screen shows what a full redraw of the game as it now stands would.
TEST_F(ViewSelector, MoveDrawnOnTheWindowReachesTheScreen) {
  TMaze game = Maze(2, 5, P(2, 2), P(4, 4));
  OpenPassage(game, P(2, 2), 0, +1);
  InstallRunningGame(Window, game, 0);
  Window.TryMove(0, +1);
  ASSERT_EQ(MazeOf(Window).CurPos, P(3, 2));
  const TBoardGeometry& g = GeometryOf(5);
  EXPECT_EQ(Bounds(SurfaceOf(Window).Image(), SliceArea, RedRgb), g.Point(3, 2));
  EXPECT_TRUE(SameSlice(Screen(Window), SurfaceOf(Window).Image()));
  EXPECT_TRUE(SameSlice(Screen(Window), Expected(MazeOf(Window), 0)));
}

}  // namespace
