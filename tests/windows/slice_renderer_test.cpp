// SPDX-License-Identifier: MIT
// Pixel tests of the slice renderer on an image of the main window's client size.
// Expected places and colours come from the drawing rules: the board of N cells of d
// pixels centred in the square (204, 24)-(524, 344), column i and row N - 1 - j, a
// margin w on every closed side, points a quarter cell from the centre each way.

#include "windows/slice_renderer.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPoint>
#include <QString>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/maze_picture.h"
#include "common/strict.h"
#include "slice_test_support.h"

namespace {

using namespace slice_test;

std::string Hex(QRgb colour) {
  std::ostringstream text;
  text << std::hex << (colour & 0xffffffu);
  return text.str();
}

// Checks the colour runs along row y (across) or column x (down).
void ExpectRuns(const QImage& image, bool across, int fixed, std::initializer_list<TRun> runs) {
  for (const TRun& run : runs) {
    for (int v = run.From; v < run.To; ++v) {
      const int x = across ? v : fixed, y = across ? fixed : v;
      const auto colour = canvas_test::LogicalPixel(image, x, y);
      if (colour == run.Colour) continue;
      ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << (colour ? Hex(*colour) : "mixed")
                    << ", expected " << Hex(run.Colour) << " over " << run.From << ".." << run.To - 1
                    << (across ? " of that row" : " of that column");
      return;
    }
  }
}

// --- The board's place ---------------------------------------------------------------

class BoardPlace : public ::testing::TestWithParam<TBoardGeometry> {};

TEST_P(BoardPlace, BoardCoversExactlyItsSquareCentredInTheFrame) {
  const TBoardGeometry& g = GetParam();
  TMaze game = MazeState(2, static_cast<uint8_t>(g.N));
  game.CurPos = P(0, 0);
  game.EndPos = P(static_cast<uint8_t>(g.N - 1), static_cast<uint8_t>(g.N - 1));
  const QImage image = Rendered(game);
  // Around the board and inside the arrows' frame nothing but the board is drawn.
  const QRect around(202, 22, 324, 324);
  int wrong = 0;
  for (int y = around.top(); y <= around.bottom(); ++y) {
    for (int x = around.left(); x <= around.right(); ++x) {
      wrong += g.Board().contains(x, y) == canvas_test::Is(image, x, y, BlackRgb);
    }
  }
  EXPECT_EQ(wrong, 0) << "board expected at " << g.X0 << ", " << g.Y0 << " side " << g.Side
                      << canvas_test::Picture(image, QRect(g.X0 - 2, g.Y0 - 2, 8, 6));
  for (const QPoint corner :
       {g.Board().topLeft(), g.Board().topRight(), g.Board().bottomLeft(), g.Board().bottomRight()}) {
    EXPECT_TRUE(canvas_test::Is(image, corner.x(), corner.y(), GrayRgb)) << corner.x() << ", " << corner.y();
  }
}

INSTANTIATE_TEST_SUITE_P(EverySize, BoardPlace, ::testing::ValuesIn(Geometries),
                         [](const auto& info) { return "Size" + std::to_string(info.param.N); });

TEST(SliceBoard, SizesFiveEightAndTenFillTheWholeFramedSquare) {
  for (const int size : {5, 8, 10}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(GeometryOf(size).Board(), QRect(QPoint(204, 24), QPoint(523, 343)));
  }
  EXPECT_EQ(GeometryOf(3).Board(), QRect(QPoint(268, 88), QPoint(459, 279)));
}

// --- Cells, walls and passages ---------------------------------------------------------

// One slice in the plane of `view` through `through`; a decoy slice, wide open, lies
// next to it along an axis off the view, so a renderer reading the wrong slice shows.
struct TSliceCase {
  const char* Name;
  uint8_t Dims;
  uint8_t View;
  TMazePoint Through;
  bool HasDecoy;
  TMazePoint Decoy;
};

const TSliceCase SliceCases[] = {
    {"XYThroughZ1", 3, 0, P(0, 0, 1), true, P(0, 0, 0)},
    {"YZThroughX2", 3, 1, P(2, 0, 0), true, P(1, 0, 0)},
    {"XZThroughY1", 3, 2, P(0, 1, 0), true, P(0, 2, 0)},
    {"XKThroughY0Z2", 4, 3, P(0, 0, 2, 0), true, P(0, 0, 1, 0)},
    {"YKThroughX1Z1", 4, 4, P(1, 0, 1, 0), true, P(1, 0, 2, 0)},
    {"ZKThroughX1Y2", 4, 5, P(1, 2, 0, 0), true, P(1, 1, 0, 0)},
};

class SliceCells : public ::testing::TestWithParam<TSliceCase> {};

// Size 3: columns 268, 332, 396; rows from the top 88, 152, 216; d 64, w 4.
TEST_P(SliceCells, WallsPassagesCornersAndClosedCellsInTheViewsPlane) {
  const TSliceCase& c = GetParam();
  TMaze game = SliceState(c.Dims, c.View,
                          {
                              "o-o o",  // (2, 2) is closed
                              "|    ",
                              "o o-*",  // (2, 1) also opens off the view
                              "  |  ",
                              "S-o *",  // (2, 0) opens only off the view
                          },
                          c.Through);
  if (c.HasDecoy) DrawSlice(game, c.View, {"o-o-o", "| | |", "o-o-o", "| | |", "o-o-o"}, c.Decoy);
  game.EndPos = NoCell;  // no destination on this board
  const QImage image = Rendered(game, c.View);
  SCOPED_TRACE(SlicePicture(game, c.View, game.CurPos));

  // Row through the bottom cells above the player's point: border, the player's cell
  // open to the right into (1, 0), a wall 2w wide, the isolated square, border.
  ExpectRuns(image, true, 222,
             {{262, 268, BlackRgb},
              {268, 272, GrayRgb},
              {272, 392, SilverRgb},
              {392, 400, GrayRgb},
              {400, 456, SilverRgb},
              {456, 460, GrayRgb},
              {460, 466, BlackRgb}});
  // Their top margins: only (1, 0) opens upward; the corners beside its strip stay gray.
  ExpectRuns(image, true, 218, {{268, 336, GrayRgb}, {336, 392, SilverRgb}, {392, 460, GrayRgb}});
  // Middle row: a wall between (0, 1) and (1, 1), a passage from (1, 1) to (2, 1).
  ExpectRuns(image, true, 184,
             {{268, 272, GrayRgb},
              {272, 328, SilverRgb},
              {328, 336, GrayRgb},
              {336, 456, SilverRgb},
              {456, 460, GrayRgb}});
  // Top row: (0, 2) to (1, 2) open, then the closed cell.
  ExpectRuns(image, true, 120,
             {{268, 272, GrayRgb}, {272, 392, SilverRgb}, {392, 460, GrayRgb}, {460, 464, BlackRgb}});
  // Column 0: (0, 2) down into (0, 1), a wall above the player's cell.
  ExpectRuns(image, false, 276,
             {{82, 88, BlackRgb},
              {88, 92, GrayRgb},
              {92, 212, SilverRgb},
              {212, 220, GrayRgb},
              {220, 276, SilverRgb},
              {276, 280, GrayRgb},
              {280, 286, BlackRgb}});
  // Column 1: a wall below (1, 2), then (1, 1) down into (1, 0).
  ExpectRuns(image, false, 364,
             {{88, 92, GrayRgb},
              {92, 148, SilverRgb},
              {148, 156, GrayRgb},
              {156, 276, SilverRgb},
              {276, 280, GrayRgb}});
  // Column 2: the closed cell, (2, 1) with no strip toward its off-view passage.
  ExpectRuns(image, false, 428,
             {{88, 156, GrayRgb},
              {156, 212, SilverRgb},
              {212, 220, GrayRgb},
              {220, 276, SilverRgb},
              {276, 280, GrayRgb}});
  // Corners of a cell open on two sides stay gray.
  for (const QPoint corner : {QPoint(393, 213), QPoint(394, 154), QPoint(334, 213), QPoint(329, 218)}) {
    EXPECT_TRUE(canvas_test::Is(image, corner.x(), corner.y(), GrayRgb)) << corner.x() << ", " << corner.y();
  }
  // The bottom-left cell (268, 216)-(332, 280) holds the player's point (284, 232)-(316, 264).
  EXPECT_EQ(Bounds(image, SliceArea, RedRgb), QRect(QPoint(284, 232), QPoint(315, 263)));
}

INSTANTIATE_TEST_SUITE_P(EveryView, SliceCells, ::testing::ValuesIn(SliceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The bottom-left cell with nothing but a passage off the view: its interior alone.
TEST(SliceCells, CellOpenOnlyOffTheViewIsASquareOfTheInteriorAlone) {
  TMaze game = MazeState(3, 3);
  OpenPassage(game, P(0, 0, 0), 2, +1);
  game.CurPos = P(2, 2, 0);
  game.EndPos = NoCell;
  const QImage image = Rendered(game);
  EXPECT_EQ(Bounds(image, GeometryOf(3).Board(), SilverRgb), QRect(QPoint(272, 220), QPoint(327, 275)));
  EXPECT_EQ(Count(image, GeometryOf(3).Board(), SilverRgb), 56 * 56);
}

// --- Points ----------------------------------------------------------------------------

struct TDestinationCase {
  const char* Name;
  uint8_t Dims;
  uint8_t View;
  TMazePoint Cur;
  TMazePoint End;
  bool Shown;
};

const TDestinationCase DestinationCases[] = {
    {"TwoAxesAlways", 2, 0, P(0, 0), P(2, 1), true},
    {"XYSameZ", 3, 0, P(0, 0, 1), P(2, 1, 1), true},
    {"XYOtherZ", 3, 0, P(0, 0, 1), P(2, 1, 2), false},
    {"YZSameX", 3, 1, P(1, 0, 0), P(1, 2, 1), true},
    {"YZOtherX", 3, 1, P(1, 0, 0), P(0, 2, 1), false},
    {"XKSameYZ", 4, 3, P(0, 1, 2, 0), P(2, 1, 2, 2), true},
    {"XKOtherZ", 4, 3, P(0, 1, 2, 0), P(2, 1, 0, 2), false},
    {"ZKSameXY", 4, 5, P(1, 2, 0, 0), P(1, 2, 2, 1), true},
    {"ZKOtherYOnly", 4, 5, P(1, 2, 0, 0), P(1, 0, 2, 1), false},
};

class DestinationPoint : public ::testing::TestWithParam<TDestinationCase> {};

TEST_P(DestinationPoint, ShownOnlyWhenItsOffViewCoordinatesAreThePlayers) {
  const TDestinationCase& c = GetParam();
  TMaze game = MazeState(c.Dims, 3);
  game.CurPos = c.Cur;
  game.EndPos = c.End;
  const QImage image = Rendered(game, c.View);
  const auto [a, b] = ViewAxes[c.View];
  const TBoardGeometry& g = GeometryOf(3);
  EXPECT_EQ(Bounds(image, SliceArea, RedRgb), g.Point(c.Cur[a], c.Cur[b]));
  if (c.Shown) {
    EXPECT_EQ(Bounds(image, SliceArea, LimeRgb), g.Point(c.End[a], c.End[b]));
  } else {
    EXPECT_EQ(Count(image, QRect(QPoint(0, 0), ClientSize), LimeRgb), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, DestinationPoint, ::testing::ValuesIn(DestinationCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The face in the cell (i, j): a yellow disc outlined in black over the point's box,
// the mouth's lower arc, two eyes of two pixels, and nothing red or lime left.
void ExpectFace(const QImage& image, const TBoardGeometry& g, int i, int j) {
  const QRect box = g.Point(i, j);
  EXPECT_EQ(Bounds(image, g.Cell(i, j), YellowRgb) | Bounds(image, g.Cell(i, j), BlackRgb), box);
  EXPECT_EQ(Count(image, g.Cell(i, j), RedRgb) + Count(image, g.Cell(i, j), LimeRgb), 0);
  for (int y = box.top(); y <= box.bottom(); ++y) {
    int left = box.left();
    while (left <= box.right() && !canvas_test::Is(image, left, y, YellowRgb) &&
           !canvas_test::Is(image, left, y, BlackRgb)) {
      ++left;
    }
    int right = box.right();
    while (right >= left && !canvas_test::Is(image, right, y, YellowRgb) &&
           !canvas_test::Is(image, right, y, BlackRgb)) {
      --right;
    }
    EXPECT_TRUE(canvas_test::Is(image, left, y, BlackRgb) && canvas_test::Is(image, right, y, BlackRgb))
        << "the disc's row " << y << " is not outlined in black";
  }
  const QPoint c = g.Centre(i, j);
  const int t = g.T, e = g.E;
  EXPECT_TRUE(canvas_test::Is(image, c.x(), c.y(), YellowRgb));
  EXPECT_TRUE(canvas_test::Is(image, c.x(), c.y() + t - 1, BlackRgb)) << "mouth misses its lowest point";
  EXPECT_TRUE(canvas_test::Is(image, c.x(), c.y() - t, YellowRgb)) << "mouth drawn over the top";
  EXPECT_TRUE(canvas_test::Is(image, c.x() - t, c.y(), YellowRgb)) << "mouth reaches the horizontal";
  EXPECT_TRUE(canvas_test::Is(image, c.x() + t - 1, c.y(), YellowRgb)) << "mouth reaches the horizontal";
  // In the mouth's box, at the centre's height and above, only the eyes are black.
  const QRect mouthTop(c.x() - t, c.y() - t, 2 * t, t + 1);
  EXPECT_EQ(Count(image, mouthTop, BlackRgb), 4) << canvas_test::Picture(image, box);
  for (const int x : {c.x() - e - 1, c.x() - e, c.x() + e - 1, c.x() + e}) {
    EXPECT_TRUE(canvas_test::Is(image, x, c.y() - e, BlackRgb)) << "eye pixel " << x;
  }
  for (const int x : {c.x() - e + 1, c.x() + e + 1}) {
    EXPECT_TRUE(canvas_test::Is(image, x, c.y() - e, YellowRgb)) << "an eye keeps its end pixel at " << x;
  }
}

class FinishFace : public ::testing::TestWithParam<int> {};

TEST_P(FinishFace, FullRedrawOnTheDestinationDrawsTheFaceOverBothPoints) {
  const TBoardGeometry& g = GeometryOf(GetParam());
  TMaze game = MazeState(3, static_cast<uint8_t>(g.N));
  game.CurPos = game.EndPos = P(1, 2, 1);
  const QImage image = Rendered(game);
  SCOPED_TRACE(canvas_test::Picture(image, g.Point(1, 2)));
  ExpectFace(image, g, 1, 2);
}

TEST_P(FinishFace, MoveOntoTheDestinationDrawsTheFaceThere) {
  const TBoardGeometry& g = GeometryOf(GetParam());
  TMaze game = MazeState(3, static_cast<uint8_t>(g.N));
  game.CurPos = P(1, 1, 0);
  game.EndPos = P(1, 2, 0);
  OpenPassage(game, game.CurPos, 1, +1);
  QImage image = Rendered(game);
  DrawStepFromCurPos(image, game, 0, 1, +1);
  SCOPED_TRACE(canvas_test::Picture(image, g.Point(1, 2)));
  ExpectFace(image, g, 1, 2);
  EXPECT_EQ(Count(image, g.Point(1, 1), SilverRgb), g.Point(1, 1).width() * g.Point(1, 1).height());
}

INSTANTIATE_TEST_SUITE_P(CellEdges64_40_32, FinishFace, ::testing::Values(3, 6, 9));

// --- Incremental redraw -----------------------------------------------------------------

struct TMoveCase {
  uint8_t Dims;
  uint8_t Size;
  uint8_t View;
  TMazePoint From;
  uint8_t Axis;
  int8_t Sign;
};

const TMoveCase MoveCases[] = {
    {2, 3, 0, P(0, 0), 0, +1},        {3, 6, 1, P(2, 3, 4), 2, -1},    {3, 7, 2, P(6, 5, 0), 0, -1},
    {4, 10, 5, P(1, 2, 9, 0), 3, +1}, {4, 9, 4, P(0, 8, 0, 4), 1, -1}, {3, 4, 0, P(2, 0, 3), 1, +1},
};

class IncrementalRedraw : public ::testing::TestWithParam<TMoveCase> {};

TEST_P(IncrementalRedraw, ChangesOnlyTheTwoPointDiscs) {
  const TMoveCase& c = GetParam();
  const TBoardGeometry& g = GeometryOf(c.Size);
  TMaze game = MazeState(c.Dims, c.Size);
  game.CurPos = c.From;
  OpenPassage(game, c.From, c.Axis, c.Sign);
  TMazePoint to = c.From;
  to[c.Axis] = static_cast<uint8_t>(to[c.Axis] + c.Sign);
  // A destination in the plane, away from both cells: the move must leave it alone.
  const auto [a, b] = ViewAxes[c.View];
  game.EndPos = c.From;
  game.EndPos[a] = static_cast<uint8_t>(c.From[a] == 0 ? c.Size - 1 : 0);
  game.EndPos[b] = static_cast<uint8_t>(c.From[b] == 0 ? c.Size - 1 : 0);
  ASSERT_NE(game.EndPos, to);

  const QImage before = Rendered(game, c.View);
  QImage after = before;
  DrawStepFromCurPos(after, game, c.View, c.Axis, c.Sign);
  const QRect left = g.Point(c.From[a], c.From[b]), entered = g.Point(to[a], to[b]);
  for (const QPoint& p : Differences(before, after)) {
    ASSERT_TRUE(left.contains(p) || entered.contains(p)) << "changed " << p.x() << ", " << p.y();
  }
  EXPECT_EQ(Count(after, left, SilverRgb), left.width() * left.height()) << "red left behind";
  EXPECT_EQ(Bounds(after, SliceArea, RedRgb), entered);
  EXPECT_EQ(Count(after, entered, RedRgb), Count(before, left, RedRgb)) << "the point changed its shape";
  EXPECT_EQ(Count(after, SliceArea, LimeRgb), Count(before, SliceArea, LimeRgb));
  EXPECT_GT(Count(after, SliceArea, LimeRgb), 0);
}

// The game moves the player before the window draws: the step is drawn from the cell
// left, whatever CurPos holds, and leaves the picture a full redraw of the moved game
// would draw.
TEST_P(IncrementalRedraw, StepTheGameHasTakenIsDrawnFromTheCellLeft) {
  const TMoveCase& c = GetParam();
  const TBoardGeometry& g = GeometryOf(c.Size);
  TMaze game = MazeState(c.Dims, c.Size);
  game.CurPos = c.From;
  // The destination in the far corner, away from both cells.
  for (uint8_t axis = 0; axis < c.Dims; ++axis) game.EndPos[axis] = static_cast<uint8_t>(c.Size - 1);
  OpenPassage(game, c.From, c.Axis, c.Sign);
  QImage image = Rendered(game, c.View);
  game.CurPos[c.Axis] = static_cast<uint8_t>(game.CurPos[c.Axis] + c.Sign);
  ASSERT_NE(game.EndPos, c.From);
  ASSERT_NE(game.EndPos, game.CurPos);
  {
    TCanvas canvas(image);
    canvas.SetFont(GameFont());
    DrawStep(canvas, game, c.View, c.From, c.Axis, c.Sign);
  }
  const auto [a, b] = ViewAxes[c.View];
  EXPECT_EQ(Bounds(image, SliceArea, RedRgb), g.Point(game.CurPos[a], game.CurPos[b]));
  EXPECT_TRUE(Differences(image, Rendered(game, c.View)).empty()) << "not the moved game's picture";
}

INSTANTIATE_TEST_SUITE_P(Moves, IncrementalRedraw, ::testing::ValuesIn(MoveCases));

// --- The empty state -----------------------------------------------------------

TEST(EmptyState, NeitherTheSliceNorAStepIsDrawnBeforeTheFirstGame) {
  TMaze game = SliceState(3, 0, {"o-E o", "|   |", "o o-o", "  | |", "S-o-o"});
  game.MazeDims = 0;
  for (const bool step : {false, true}) {
    SCOPED_TRACE(step ? "a step" : "the slice");
    QImage image = BlankClient(YellowRgb);
    {
      TCanvas canvas(image);
      if (step) {
        DrawStep(canvas, game, 0, game.CurPos, 0, +1);
      } else {
        DrawViews(canvas, game, 0);
      }
    }
    EXPECT_EQ(Count(image, QRect(QPoint(0, 0), ClientSize), YellowRgb),
              ClientSize.width() * ClientSize.height());
  }
}

// --- Arrows and letters --------------------------------------------------------------------

// The arrows' pixels, worked out from the rule that a line leaves out its end pixel and
// the next line of a chain starts on it. Across: row 352 from x = 196 up to the tip
// (524, 352), and the head's strokes from the tip toward (520, 356) and (520, 348):
// (523, 353) to (521, 355) and (523, 351) to (521, 349).
std::vector<QPoint> ArrowAcross() {
  std::vector<QPoint> points;
  for (int x = 196; x <= 524; ++x) points.emplace_back(x, 352);
  for (int i = 1; i <= 3; ++i) {
    points.emplace_back(524 - i, 352 + i);
    points.emplace_back(524 - i, 352 - i);
  }
  return points;
}

// Upward: column 196 from y = 352 up to the tip (196, 24), and the head's strokes from
// the tip toward (192, 28) and (200, 28): (195, 25) to (193, 27) and (197, 25) to (199, 27).
std::vector<QPoint> ArrowUpward() {
  std::vector<QPoint> points;
  for (int y = 24; y <= 352; ++y) points.emplace_back(196, y);
  for (int i = 1; i <= 3; ++i) {
    points.emplace_back(196 - i, 24 + i);
    points.emplace_back(196 + i, 24 + i);
  }
  return points;
}

// The letter as text output draws it, white on a black box of its measured extent,
// on an image of just that box.
QImage Glyph(const QFont& font, QChar letter) {
  QImage probe(1, 1, QImage::Format_RGB32);
  TCanvas measure(probe);
  measure.SetFont(font);
  QImage glyph = canvas_test::MakeImage(measure.TextExtent(letter), 1, BlackRgb);
  TCanvas canvas(glyph);
  canvas.SetFont(font);
  canvas.SetFontColor(StandardColor::White);
  canvas.SetBrushColor(StandardColor::Black);
  canvas.TextOut(0, 0, letter);
  return glyph;
}

// Copies the glyph onto the image with its box's top-left corner at `at`.
void PlaceAt(QImage& image, const QImage& glyph, QPoint at) {
  for (int y = 0; y < glyph.height(); ++y) {
    for (int x = 0; x < glyph.width(); ++x) {
      const QPoint to = at + QPoint(x, y);
      if (image.rect().contains(to)) image.setPixel(to, glyph.pixel(x, y));
    }
  }
}

// The frame as the rules place it: each arrow, then its letter beyond the tip at the
// given corner, its box covering whatever of the arrow it overlaps.
QImage ExpectedFrame(const QFont& font, QChar across, QPoint acrossAt, QChar upward, QPoint upwardAt) {
  QImage image = BlankClient();
  for (const QPoint& p : ArrowAcross()) image.setPixel(p, WhiteRgb);
  PlaceAt(image, Glyph(font, across), acrossAt);
  for (const QPoint& p : ArrowUpward()) image.setPixel(p, WhiteRgb);
  PlaceAt(image, Glyph(font, upward), upwardAt);
  return image;
}

// A font, the size its capitals X, Y, Z and K measure, and where their boxes stand:
// centred in the 16 x 16 squares at (524, 344) across and (188, 8) upward, the odd pixel
// of room (or of overhang) going to the right and to the bottom.
struct TFontCase {
  const char* Name;
  int PixelSize;  // 0: the game font
  bool Bold;
  int Widths[4];  // X, Y, Z, K
  int Height;
  QPoint Across, Upward;
};

class AxisFrame : public ::testing::TestWithParam<TFontCase> {};

TEST_P(AxisFrame, LettersStandCentredInTheirSquaresInEveryView) {
  const TFontCase& c = GetParam();
  QFont font = GameFont();
  if (c.PixelSize != 0) {
    font = QFont("DejaVu Sans");
    font.setPixelSize(c.PixelSize);
    font.setBold(c.Bold);
  }
  QImage probe(1, 1, QImage::Format_RGB32);
  TCanvas measure(probe);
  measure.SetFont(font);
  for (int i = 0; i < 4; ++i) {
    const QSize extent = measure.TextExtent(QString(QChar("XYZK"[i])));
    if (extent != QSize(c.Widths[i], c.Height)) {
      const std::string why = std::string("the font's capitals measure otherwise here: ") + "XYZK"[i] +
                              " is " + std::to_string(extent.width()) + " x " +
                              std::to_string(extent.height());
      if (StrictRun()) FAIL() << why;
      GTEST_SKIP() << why;
    }
  }
  for (uint8_t view = 0; view < 6; ++view) {
    SCOPED_TRACE(view);
    TMaze game = MazeState(4, 3);
    game.EndPos = P(2, 2, 2, 2);
    const QImage image = Rendered(game, view, font);
    const QImage expected = ExpectedFrame(font, QChar(AxisLetters[ViewAxes[view].first]), c.Across,
                                          QChar(AxisLetters[ViewAxes[view].second]), c.Upward);
    const QRect board = GeometryOf(3).Board();
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        wrong += !board.contains(x, y) && image.pixel(x, y) != expected.pixel(x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << canvas_test::Picture(image, QRect(186, 6, 18, 20))
                        << canvas_test::Picture(image, QRect(518, 340, 30, 25));
  }
}

// The game font: 7 x 13, so 16 - 7 = 9 columns of room, 4 left and 5 right, and 3 rows,
// 1 above and 2 below: (524 + 4, 344 + 1) and (188 + 4, 8 + 1).
// Tiny: 4 x 7, 12 columns, 6 and 6, and 9 rows, 4 above and 5 below: (530, 348), (194, 12).
// Wider than its square: X and K 21, Y and Z 20 by 31: 5 (or 4) columns of overhang, 2
// left, 3 (or 2) right, and 15 rows, 7 above and 8 below: (522, 337) and (186, 1).
INSTANTIATE_TEST_SUITE_P(
    Fonts, AxisFrame,
    ::testing::Values(TFontCase{"GameFont", 0, false, {7, 7, 7, 7}, 13, {528, 345}, {192, 9}},
                      TFontCase{"Tiny", 6, false, {4, 4, 4, 4}, 7, {530, 348}, {194, 12}},
                      TFontCase{"WiderThanItsSquare", 27, true, {21, 20, 20, 21}, 31, {522, 337}, {186, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AxisFrame, ArrowsAreWhiteLinesThatLeaveOutTheirEndPixels) {
  TMaze game = MazeState(2, 3);
  game.EndPos = P(2, 2);
  const QImage image = Rendered(game);
  const struct {
    int x, y;
    QRgb colour;
  } probes[] = {
      {196, 352, WhiteRgb}, {360, 352, WhiteRgb}, {523, 352, WhiteRgb}, {524, 352, WhiteRgb},
      {525, 352, BlackRgb}, {521, 355, WhiteRgb}, {520, 356, BlackRgb}, {521, 349, WhiteRgb},
      {520, 348, BlackRgb}, {196, 200, WhiteRgb}, {196, 25, WhiteRgb},  {196, 24, WhiteRgb},
      {196, 23, BlackRgb},  {193, 27, WhiteRgb},  {192, 28, BlackRgb},  {199, 27, WhiteRgb},
      {200, 28, BlackRgb},  {195, 352, BlackRgb}, {196, 353, BlackRgb},
  };
  for (const auto& p : probes) EXPECT_TRUE(canvas_test::Is(image, p.x, p.y, p.colour)) << p.x << ", " << p.y;
  const QRect bottomRow(188, 352, 338, 1);  // up to the letter square
  EXPECT_EQ(Count(image, bottomRow, WhiteRgb), 524 - 196 + 1);
}

// A letter 7 or 8 pixels wide and 13 high (the game font's capitals) stands at
// (528, 345) across and at (192, 9) upward.
TEST(AxisFrame, GameFontLettersLandAt528_345And192_9) {
  QImage probe(1, 1, QImage::Format_RGB32);
  TCanvas measure(probe);
  measure.SetFont(GameFont());
  for (uint8_t view = 0; view < 6; ++view) {
    const QChar across(AxisLetters[ViewAxes[view].first]), upward(AxisLetters[ViewAxes[view].second]);
    SCOPED_TRACE(QString(across).append(upward).toStdString());
    for (const QChar letter : {across, upward}) {
      const QSize extent = measure.TextExtent(letter);
      if ((extent.width() != 7 && extent.width() != 8) || extent.height() != 13) {
        const std::string why = "the game font's letters are not 7 or 8 by 13 here";
        if (StrictRun()) FAIL() << why;
        GTEST_SKIP() << why;
      }
    }
    TMaze game = MazeState(4, 3);
    game.EndPos = P(2, 2, 2, 2);
    const QImage image = Rendered(game, view);
    QImage expected = BlankClient();
    TCanvas canvas(expected);
    canvas.SetFont(GameFont());
    canvas.SetFontColor(StandardColor::White);
    canvas.SetBrushColor(StandardColor::Black);
    canvas.TextOut(528, 345, across);
    canvas.TextOut(192, 9, upward);
    // The squares right of the horizontal arrow's tip and above the vertical one's.
    EXPECT_EQ(image.copy(525, 344, 15, 16), expected.copy(525, 344, 15, 16));
    EXPECT_EQ(image.copy(188, 8, 16, 16), expected.copy(188, 8, 16, 16));
    EXPECT_GT(Count(expected, QRect(528, 345, 8, 13), WhiteRgb), 0);
  }
}

}  // namespace
