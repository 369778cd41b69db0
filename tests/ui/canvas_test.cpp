// SPDX-License-Identifier: MIT
// Pixel tests of the canvas. Every expectation follows from the drawing rules (boxes exclude
// their right and bottom edge, lines leave out their end pixel, text sits by its top-left
// corner on the brush colour) and is checked at device pixel ratios 1 and 2, where each
// logical pixel must come out as one uniform block.
#include "ui/canvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <climits>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "canvas_test_support.h"
#include "ui/fonts.h"

namespace {

using namespace canvas_test;
using TPixel = std::pair<int, int>;
using TPixels = std::set<TPixel>;

// Logical pixels of the image in the given colour; a non-uniform block counts as none.
TPixels PixelsOf(const QImage& image, QRgb colour) {
  TPixels pixels;
  const int ratio = qRound(image.devicePixelRatio());
  for (int y = 0; y < image.height() / ratio; ++y) {
    for (int x = 0; x < image.width() / ratio; ++x) {
      if (Is(image, x, y, colour)) pixels.insert({x, y});
    }
  }
  return pixels;
}

std::string Describe(const TPixels& pixels) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "(" + string.
  std::string text;
  for (const auto& [x, y] : pixels) {
    text += '(';
    text += std::to_string(x);
    text += ',';
    text += std::to_string(y);
    text += ") ";
  }
  return text;
}

class CanvasTest : public ::testing::TestWithParam<qreal> {
 protected:
  void Start(QSize logical, QRgb background = BlackRgb) {
    Image = MakeImage(logical, GetParam(), background);
  }

  QImage Image = MakeImage(QSize(16, 12), GetParam());
  TCanvas Canvas{Image};
};

INSTANTIATE_TEST_SUITE_P(Ratios, CanvasTest, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return "Ratio" + std::to_string(int(info.param)); });

// ---- Filled and outlined rectangles --------------------------------------------------------

TEST_P(CanvasTest, FillRectCoversLeftAndTopButNotRightAndBottom) {
  Canvas.SetBrushColor(Qt::red);
  Canvas.SetPenColor(Qt::yellow);  // a fill has no outline
  Canvas.FillRect(2, 1, 5, 4);
  EXPECT_EQ(Picture(Image, QRect(0, 0, 8, 6)),
            "\n"
            "........\n"
            "..RRR...\n"
            "..RRR...\n"
            "..RRR...\n"
            "........\n"
            "........\n");
}

TEST_P(CanvasTest, EmptyOrInvertedBoxesDrawNothing) {
  struct TCase {
    int l, t, r, b;
  };
  const TCase cases[] = {{3, 3, 3, 8}, {3, 3, 8, 3}, {8, 2, 3, 6}, {2, 8, 6, 3}};
  Canvas.SetBrushColor(Qt::red);
  Canvas.SetPenColor(Qt::red);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.l << "," << c.t << "," << c.r << "," << c.b);
    Canvas.FillRect(c.l, c.t, c.r, c.b);
    Canvas.Rectangle(c.l, c.t, c.r, c.b);
    Canvas.Ellipse(c.l, c.t, c.r, c.b);
    Canvas.Arc(c.l, c.t, c.r, c.b, 0, 0, 0, 0);
    EXPECT_EQ(PixelsOf(Image, BlackRgb).size(), 16u * 12u);
  }
}

TEST_P(CanvasTest, BoxesClipToTheImageEvenForExtremeCoordinates) {
  Canvas.SetBrushColor(Qt::red);
  Canvas.FillRect(INT_MIN, -5, 3, INT_MAX);
  EXPECT_EQ(PixelsOf(Image, RedRgb).size(), 3u * 12u);
  EXPECT_TRUE(Is(Image, 2, 11, RedRgb));
  EXPECT_TRUE(Is(Image, 3, 0, BlackRgb));
  Canvas.FillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(PixelsOf(Image, RedRgb).size(), 16u * 12u);
  // The image lies deep inside this disc: all brush, no outline.
  Canvas.SetBrushColor(Qt::yellow);
  Canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(PixelsOf(Image, YellowRgb).size(), 16u * 12u);
}

TEST_P(CanvasTest, RectangleOutlinesTheOutermostPixelsOfItsBox) {
  Canvas.SetPenColor(Qt::red);
  Canvas.SetBrushColor(Qt::yellow);
  Canvas.Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Picture(Image, QRect(0, 0, 8, 6)),
            "\n"
            "........\n"
            ".RRRRR..\n"
            ".RyyyR..\n"
            ".RyyyR..\n"
            ".RRRRR..\n"
            "........\n");
}

// The name caret of the highscores window is a rectangle one pixel wide: a pen-coloured bar.
TEST_P(CanvasTest, NarrowRectanglesAreAllOutline) {
  Canvas.SetPenColor(Qt::red);
  Canvas.SetBrushColor(Qt::white);
  Canvas.Rectangle(2, 0, 3, 5);
  Canvas.Rectangle(5, 1, 7, 4);
  Canvas.Rectangle(9, 2, 12, 3);
  EXPECT_EQ(Picture(Image, QRect(0, 0, 13, 6)),
            "\n"
            "..R..........\n"
            "..R..RR......\n"
            "..R..RR..RRR.\n"
            "..R..RR......\n"
            "..R..........\n"
            ".............\n");
}

TEST_P(CanvasTest, HighscoreFrameHasItsBorderInsideTheCorners) {
  ASSERT_NO_FATAL_FAILURE(Start(QSize(600, 215)));
  Canvas.SetPenColor(Qt::black);
  Canvas.SetBrushColor(Qt::white);
  Image.fill(QColor(RedRgb));
  Canvas.Rectangle(5, 5, 596, 210);
  for (const auto& [x, y] :
       {TPixel{5, 5}, {595, 5}, {5, 209}, {595, 209}, {300, 5}, {300, 209}, {5, 100}, {595, 100}}) {
    EXPECT_TRUE(Is(Image, x, y, BlackRgb)) << x << "," << y;
  }
  for (const auto& [x, y] : {TPixel{6, 6}, {594, 208}, {300, 100}}) {
    EXPECT_TRUE(Is(Image, x, y, WhiteRgb)) << x << "," << y;
  }
  for (const auto& [x, y] : {TPixel{4, 5}, {596, 5}, {5, 4}, {5, 210}, {596, 210}}) {
    EXPECT_TRUE(Is(Image, x, y, RedRgb)) << x << "," << y;
  }
}

// ---- Ellipses -------------------------------------------------------------------------------

struct TBox {
  int l, t, r, b;
};

class DiscTest : public ::testing::TestWithParam<std::tuple<qreal, TBox>> {};

// A point of the slice view is a disc inscribed in its box: it must reach each edge of the box
// (right and bottom excluded), go no further, and be symmetric, or a redrawn point leaves
// traces and a silver point does not cover the red one.
TEST_P(DiscTest, DiscFillsItsBoxExactlyAndSymmetrically) {
  const auto [ratio, box] = GetParam();
  QImage image = MakeImage(QSize(548, 365), ratio);
  TCanvas canvas(image);
  canvas.SetPenColor(Qt::red);
  canvas.SetBrushColor(Qt::yellow);
  canvas.Ellipse(box.l, box.t, box.r, box.b);

  const TPixels outline = PixelsOf(image, RedRgb);
  const TPixels inside = PixelsOf(image, YellowRgb);
  TPixels disc = outline;
  disc.insert(inside.begin(), inside.end());
  ASSERT_FALSE(disc.empty());
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (const auto& [x, y] : disc) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_TRUE(disc.count({box.l + box.r - 1 - x, y})) << "no left-right mirror of " << x << "," << y;
    EXPECT_TRUE(disc.count({x, box.t + box.b - 1 - y})) << "no top-bottom mirror of " << x << "," << y;
  }
  EXPECT_EQ(minX, box.l);
  EXPECT_EQ(maxX, box.r - 1);
  EXPECT_EQ(minY, box.t);
  EXPECT_EQ(maxY, box.b - 1);
  EXPECT_EQ(PixelsOf(image, BlackRgb).size() + disc.size(), 548u * 365u) << "pixels of mixed colour";
  // The pen draws the rim: the first and last pixel of every row is outline.
  for (int y = box.t; y < box.b; ++y) {
    int first = INT_MAX, last = INT_MIN;
    for (const auto& [x, py] : disc) {
      if (py == y) first = std::min(first, x), last = std::max(last, x);
    }
    EXPECT_TRUE(outline.count({first, y}) && outline.count({last, y})) << "row " << y;
  }
  if (box.r - box.l > 4 && box.b - box.t > 4) {
    EXPECT_TRUE(inside.count({(box.l + box.r) / 2, (box.t + box.b) / 2})) << "centre not brush";
  }
}

// The point boxes of the slice view for d = 64, 40, 32 (size 3's bottom-left cell among them),
// its mouth boxes (2t = 20, 12, 10), and odd and flat boxes.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DiscTest,
    ::testing::Combine(::testing::Values(1.0, 2.0),
                       ::testing::Values(TBox{284, 232, 316, 264}, TBox{210, 30, 230, 50},
                                         TBox{212, 32, 228, 48}, TBox{290, 238, 310, 258},
                                         TBox{100, 100, 112, 112}, TBox{100, 100, 110, 110},
                                         TBox{10, 10, 17, 15}, TBox{40, 20, 80, 40}, TBox{5, 5, 8, 8})),
    [](const auto& info) {
      const TBox box = std::get<1>(info.param);
      return "Ratio" + std::to_string(int(std::get<0>(info.param))) + "_" + std::to_string(box.r - box.l) +
             "x" + std::to_string(box.b - box.t) + "_at_" + std::to_string(box.l) + "_" +
             std::to_string(box.t);
    });

// ---- Lines ----------------------------------------------------------------------------------

TEST_P(CanvasTest, LinesInAllEightDirectionsLeaveOutExactlyTheEndPixel) {
  ASSERT_NO_FATAL_FAILURE(Start(QSize(24, 24)));
  Canvas.SetPenColor(Qt::red);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      SCOPED_TRACE(testing::Message() << "direction " << dx << "," << dy);
      Image.fill(QColor(BlackRgb));
      Canvas.MoveTo(10, 10);
      Canvas.LineTo(10 + 5 * dx, 10 + 5 * dy);
      TPixels expected;
      for (int k = 0; k < 5; ++k) expected.insert({10 + k * dx, 10 + k * dy});
      EXPECT_EQ(Describe(PixelsOf(Image, RedRgb)), Describe(expected));
      EXPECT_EQ(Canvas.PenPos(), QPoint(10 + 5 * dx, 10 + 5 * dy));
    }
  }
}

// Slopes between the axes and the diagonals, in all eight octants: one pixel per step of the
// major axis from the start up to (not including) the end, each within half a pixel of the
// ideal line.
TEST_P(CanvasTest, SlantedLinesStayOnTheIdealLineAndLeaveOutTheEnd) {
  ASSERT_NO_FATAL_FAILURE(Start(QSize(24, 24)));
  Canvas.SetPenColor(Qt::red);
  for (const auto& [ax, ay] : {TPixel{6, 2}, {2, 6}, {7, 3}}) {
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) {
        const int dx = sx * ax, dy = sy * ay;
        SCOPED_TRACE(testing::Message() << "from 10,10 by " << dx << "," << dy);
        Image.fill(QColor(BlackRgb));
        Canvas.MoveTo(10, 10);
        Canvas.LineTo(10 + dx, 10 + dy);
        const TPixels drawn = PixelsOf(Image, RedRgb);
        const bool xMajor = ax > ay;
        const int steps = std::max(ax, ay);
        EXPECT_EQ(drawn.size(), size_t(steps));
        EXPECT_TRUE(drawn.count({10, 10})) << "start missing";
        EXPECT_FALSE(drawn.count({10 + dx, 10 + dy})) << "end drawn";
        std::set<int> majors;
        for (const auto& [x, y] : drawn) {
          const double major = xMajor ? x - 10 : y - 10;
          const double minor = xMajor ? y - 10 : x - 10;
          const double ideal = major * (xMajor ? double(dy) / dx : double(dx) / dy);
          EXPECT_LE(std::abs(minor - ideal), 0.5) << "pixel " << x << "," << y;
          majors.insert(int(major));
        }
        std::set<int> expectedMajors;
        for (int k = 0; k < steps; ++k) expectedMajors.insert((xMajor ? sx : sy) * k);
        EXPECT_EQ(majors, expectedMajors);
      }
    }
  }
}

TEST_P(CanvasTest, MoveToAndZeroLengthLinesDrawNothing) {
  Canvas.SetPenColor(Qt::red);
  Canvas.MoveTo(4, 4);
  Canvas.LineTo(4, 4);
  Canvas.MoveTo(9, 2);
  EXPECT_TRUE(PixelsOf(Image, RedRgb).empty());
  EXPECT_EQ(Canvas.PenPos(), QPoint(9, 2));
}

// A chain of two lines and a second line from the corner, as an arrow and its head are
// drawn: each line leaves out its end, so the chain's corner is drawn by the line that
// starts there, and the lone line from the corner adds the corner's other stroke.
TEST_P(CanvasTest, ChainedLinesDrawEachLineWithoutItsEnd) {
  ASSERT_NO_FATAL_FAILURE(Start(QSize(24, 24)));
  Canvas.SetPenColor(Qt::white);
  Canvas.MoveTo(2, 12);
  Canvas.LineTo(18, 12);
  Canvas.LineTo(14, 16);
  TPixels expected;
  for (int x = 2; x < 18; ++x) expected.insert({x, 12});
  for (int k = 0; k < 4; ++k) expected.insert({18 - k, 12 + k});
  EXPECT_EQ(Describe(PixelsOf(Image, WhiteRgb)), Describe(expected)) << "the chain";

  Canvas.MoveTo(18, 12);
  Canvas.LineTo(14, 8);
  for (int k = 0; k < 4; ++k) expected.insert({18 - k, 12 - k});
  EXPECT_EQ(Describe(PixelsOf(Image, WhiteRgb)), Describe(expected)) << "the line from the corner";
  EXPECT_EQ(PixelsOf(Image, WhiteRgb).size() + PixelsOf(Image, BlackRgb).size(), 24u * 24u);
}

// The face's eyes: lines two pixels long that must come out as dashes of two pixels.
TEST_P(CanvasTest, EyeDashesAreTwoPixelsLong) {
  ASSERT_NO_FATAL_FAILURE(Start(QSize(548, 365)));
  Canvas.SetPenColor(Qt::black);
  Image.fill(QColor(YellowRgb));
  const int cx = 300, cy = 248, e = 5;
  Canvas.MoveTo(cx - e - 1, cy - e);
  Canvas.LineTo(cx - e + 1, cy - e);
  Canvas.MoveTo(cx + e - 1, cy - e);
  Canvas.LineTo(cx + e + 1, cy - e);
  const TPixels expected = {{cx - e - 1, cy - e}, {cx - e, cy - e}, {cx + e - 1, cy - e}, {cx + e, cy - e}};
  EXPECT_EQ(PixelsOf(Image, BlackRgb), expected);
}

TEST_P(CanvasTest, LinesFromFarOutsideAreClampedAndClipped) {
  Canvas.SetPenColor(Qt::red);
  Canvas.MoveTo(INT_MIN, 5);
  Canvas.LineTo(INT_MAX, 5);
  EXPECT_EQ(PixelsOf(Image, RedRgb).size(), 16u);
  EXPECT_TRUE(Is(Image, 0, 5, RedRgb) && Is(Image, 15, 5, RedRgb));
  Image.fill(QColor(BlackRgb));
  Canvas.MoveTo(-1000, -1000);  // a diagonal entering at the top-left corner
  Canvas.LineTo(1000, 1000);
  TPixels diagonal;
  for (int k = 0; k < 12; ++k) diagonal.insert({k, k});
  EXPECT_EQ(PixelsOf(Image, RedRgb), diagonal);
}

// ---- Arcs -----------------------------------------------------------------------------------

struct TArcCase {
  const char* name;
  TBox box;
  int x3, y3, x4, y4;
};

// Angle, counterclockwise on screen in [0, 360), of pixel (x, y)'s centre seen from the box's centre.
double PixelAngle(const TBox& box, int x, int y) {
  const double cx = (box.l + box.r) / 2.0, cy = (box.t + box.b) / 2.0;
  const double a = std::atan2(-(y + 0.5 - cy), x + 0.5 - cx) * 180 / M_PI;
  return a < 0 ? a + 360 : a;
}

class ArcTest : public ::testing::TestWithParam<std::tuple<qreal, TArcCase>> {
 protected:
  TPixels OutlineOf(const TBox& box) {
    QImage image = MakeImage(QSize(548, 365), Ratio());
    TCanvas canvas(image);
    canvas.SetPenColor(Qt::red);
    canvas.SetBrushColor(Qt::yellow);
    canvas.Ellipse(box.l, box.t, box.r, box.b);
    return PixelsOf(image, RedRgb);
  }
  TPixels ArcOf(const TBox& box, int x3, int y3, int x4, int y4) {
    QImage image = MakeImage(QSize(548, 365), Ratio());
    TCanvas canvas(image);
    canvas.SetPenColor(Qt::red);
    canvas.SetBrushColor(Qt::yellow);  // an arc has no fill
    canvas.Arc(box.l, box.t, box.r, box.b, x3, y3, x4, y4);
    EXPECT_TRUE(PixelsOf(image, YellowRgb).empty());
    return PixelsOf(image, RedRgb);
  }
  qreal Ratio() const { return std::get<0>(GetParam()); }
};

// The arc is the part of the disc's own outline inside the wedge: pixels clearly inside the
// wedge are drawn, pixels clearly outside are not, and nothing leaves the outline.
TEST_P(ArcTest, ArcIsTheOutlineInsideItsWedge) {
  const TArcCase c = std::get<1>(GetParam());
  const TPixels outline = OutlineOf(c.box);
  const TPixels arc = ArcOf(c.box, c.x3, c.y3, c.x4, c.y4);
  ASSERT_FALSE(arc.empty());
  for (const TPixel& p : arc) {
    EXPECT_TRUE(outline.count(p)) << "off the outline: " << p.first << "," << p.second;
  }

  const double cx = (c.box.l + c.box.r) / 2.0, cy = (c.box.t + c.box.b) / 2.0;
  auto angleOf = [&](double x, double y) {
    const double a = std::atan2(-(y - cy), x - cx) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
  };
  const double start = angleOf(c.x3, c.y3);
  double span = angleOf(c.x4, c.y4) - start;
  if (span <= 0) span += 360;
  // A pixel near a ray may fall either way: allow about one pixel's angle at the rim.
  const double radius = std::min(c.box.r - c.box.l, c.box.b - c.box.t) / 2.0;
  const double margin = 1.2 / radius * 180 / M_PI;
  for (const auto& [x, y] : outline) {
    const double along = std::fmod(PixelAngle(c.box, x, y) - start + 720, 360);
    if (along > margin && along < span - margin) {
      EXPECT_TRUE(arc.count({x, y})) << "missing inside the wedge: " << x << "," << y;
    }
    if (along > span + margin && along < 360 - margin) {
      EXPECT_FALSE(arc.count({x, y})) << "drawn outside the wedge: " << x << "," << y;
    }
  }
}

// The two arcs between the same rays, taken both ways round, make up the whole outline.
TEST_P(ArcTest, OppositeArcsTogetherMakeTheWholeOutline) {
  const TArcCase c = std::get<1>(GetParam());
  TPixels both = ArcOf(c.box, c.x3, c.y3, c.x4, c.y4);
  const TPixels other = ArcOf(c.box, c.x4, c.y4, c.x3, c.y3);
  both.insert(other.begin(), other.end());
  EXPECT_EQ(Describe(both), Describe(OutlineOf(c.box)));
}

TEST_P(ArcTest, EqualRaysGiveTheWholeOutline) {
  const TArcCase c = std::get<1>(GetParam());
  EXPECT_EQ(Describe(ArcOf(c.box, c.x3, c.y3, c.x3, c.y3)), Describe(OutlineOf(c.box)));
}

// The face's mouth for d = 64, 40, 32 in the size-3 bottom-left cell, centre (300, 248), and
// arcs of flat and odd boxes.
const TArcCase ArcCases[] = {
    {"Mouth20", {290, 238, 310, 258}, 300 - 140, 248 + 100, 300 + 140, 248 + 100},
    {"Mouth12", {294, 242, 306, 254}, 300 - 140, 248 + 100, 300 + 140, 248 + 100},
    {"Mouth10", {295, 243, 305, 253}, 300 - 140, 248 + 100, 300 + 140, 248 + 100},
    {"FlatUpperLeft", {100, 100, 160, 130}, 200, 90, 90, 140},
    {"OddQuarter", {40, 40, 67, 61}, 53, 0, 0, 50},
};

INSTANTIATE_TEST_SUITE_P(Arcs, ArcTest,
                         ::testing::Combine(::testing::Values(1.0, 2.0), ::testing::ValuesIn(ArcCases)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) + "_Ratio" +
                                  std::to_string(int(std::get<0>(info.param)));
                         });

// The mouth is a smile: the lower part only, through the lowest point, symmetric about the
// vertical through the centre.
TEST_P(CanvasTest, MouthIsTheLowerArcThroughTheLowestPoint) {
  ASSERT_NO_FATAL_FAILURE(Start(QSize(548, 365)));
  Canvas.SetPenColor(Qt::black);
  Image.fill(QColor(YellowRgb));
  for (int t : {10, 6, 5}) {
    SCOPED_TRACE(testing::Message() << "t = " << t);
    const int cx = 300, cy = 248;
    Image.fill(QColor(YellowRgb));
    Canvas.Arc(cx - t, cy - t, cx + t, cy + t, cx - 140, cy + 100, cx + 140, cy + 100);
    const TPixels mouth = PixelsOf(Image, BlackRgb);
    EXPECT_TRUE(mouth.count({cx - 1, cy + t - 1}) && mouth.count({cx, cy + t - 1})) << Describe(mouth);
    for (const auto& [x, y] : mouth) {
      EXPECT_GE(y, cy) << "above the centre: " << x << "," << y;
      EXPECT_TRUE(mouth.count({2 * cx - 1 - x, y})) << "no mirror of " << x << "," << y;
    }
  }
}

// ---- Text -----------------------------------------------------------------------------------

class TextTest : public CanvasTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(QSize(60, 30), RedRgb));
    Canvas.SetFont(GameFont());
    Canvas.SetBrushColor(Qt::white);
    Canvas.SetFontColor(Qt::black);
  }
  QImage Draw(const QString& text) {
    Image.fill(QColor(RedRgb));
    Canvas.TextOut(TextLeft, TextTop, text);
    return Image;
  }
  static constexpr int TextLeft = 10, TextTop = 5;
};

INSTANTIATE_TEST_SUITE_P(Ratios, TextTest, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return "Ratio" + std::to_string(int(info.param)); });

TEST_P(TextTest, MeasuresWithTheFontsMetrics) {
  const QFontMetrics metrics(GameFont());
  EXPECT_EQ(Canvas.TextWidth("Size"), metrics.horizontalAdvance("Size"));
  EXPECT_EQ(Canvas.TextHeight("Size"), metrics.height());
  EXPECT_EQ(Canvas.TextExtent("2D highscores"),
            QSize(metrics.horizontalAdvance("2D highscores"), metrics.height()));
}

// Text stands by its top-left corner on a box of the brush colour as wide as the measured
// width and as high as the font; letters without descenders end on the row above the
// baseline, which lies the font's ascent below the top.
TEST_P(TextTest, TextStandsOnABrushBoxAtItsTopLeftCorner) {
  const QImage image = Draw("Size");
  const QSize extent = Canvas.TextExtent("Size");
  const QRect box(QPoint(TextLeft, TextTop), extent);
  int inkTop = INT_MAX, inkBottom = INT_MIN, inkLeft = INT_MAX;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const auto colour = LogicalPixel(image, x, y);
      ASSERT_TRUE(colour) << "mixed block at " << x << "," << y;
      if (!box.contains(x, y)) {
        EXPECT_EQ(*colour, RedRgb) << "outside the box: " << x << "," << y;
      } else if (*colour == BlackRgb) {
        inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y), inkLeft = std::min(inkLeft, x);
      } else {
        EXPECT_EQ(*colour, WhiteRgb) << "neither text nor brush: " << x << "," << y;
      }
    }
  }
  ASSERT_NE(inkTop, INT_MAX) << "no text drawn";
  EXPECT_EQ(inkBottom, TextTop + QFontMetrics(GameFont()).ascent() - 1);
  EXPECT_GE(inkTop, TextTop);
  EXPECT_LE(inkLeft, TextLeft + 2) << "text does not start at the left";
}

TEST_P(TextTest, BoldThickensAndUnderlineAddsALineBelowTheLetters) {
  const QImage regular = Draw("Size");
  const size_t regularInk = PixelsOf(regular, BlackRgb).size();
  const int width = Canvas.TextWidth("Size");

  Canvas.SetFontStyle(true, false);
  EXPECT_GE(Canvas.TextWidth("Size"), width);
  EXPECT_GT(PixelsOf(Draw("Size"), BlackRgb).size(), regularInk);

  Canvas.SetFontStyle(false, true);
  const QImage underlined = Draw("Size");
  const int baseline = TextTop + QFontMetrics(GameFont()).ascent();
  int longestRun = 0;
  for (int y = baseline; y < TextTop + Canvas.TextHeight("Size"); ++y) {
    int run = 0;
    for (int x = TextLeft; x < TextLeft + width; ++x) {
      run = Is(underlined, x, y, BlackRgb) ? run + 1 : 0;
      longestRun = std::max(longestRun, run);
      EXPECT_FALSE(Is(regular, x, y, BlackRgb)) << "regular text below the baseline at " << x << "," << y;
    }
  }
  EXPECT_GE(longestRun, width - 2) << "no underline inside the text box";

  Canvas.SetFontStyle(false, false);
  EXPECT_EQ(Draw("Size"), regular);
}

TEST_P(TextTest, EmptyTextDrawsNothing) {
  int changes = 0;
  Canvas.SetChangeListener([&](const QRect&) { ++changes; });
  const QImage image = Draw("");
  EXPECT_EQ(PixelsOf(image, RedRgb).size(), 60u * 30u);
  EXPECT_EQ(changes, 0);
}

// ---- Device pixel ratio and change reports --------------------------------------------------

void DrawScene(TCanvas& canvas) {
  canvas.SetFont(GameFont());
  canvas.SetBrushColor(StandardColor::Gray);
  canvas.FillRect(3, 3, 60, 40);
  canvas.SetPenColor(Qt::red);
  canvas.SetBrushColor(Qt::yellow);
  canvas.Ellipse(5, 5, 21, 21);
  canvas.SetPenColor(Qt::black);
  canvas.Arc(8, 8, 18, 18, -140, 100, 140, 100);
  canvas.Rectangle(25, 5, 40, 12);
  canvas.SetPenColor(Qt::white);
  canvas.MoveTo(2, 45);
  canvas.LineTo(57, 49);
  canvas.LineTo(50, 30);
  canvas.SetBrushColor(Qt::black);
  canvas.SetFontColor(Qt::white);
  canvas.SetFontStyle(true, true);
  canvas.TextOut(22, 20, "3D x");
}

// At ratio 2 every logical pixel is a 2 x 2 block with the colour it has at ratio 1, so a
// HiDPI window shows the very pixels the rules describe, only larger.
TEST(CanvasRatioTest, RatioTwoShowsTheRatioOnePixelsAsBlocks) {
  QImage one = MakeImage(QSize(64, 52), 1.0);
  QImage two = MakeImage(QSize(64, 52), 2.0);
  ASSERT_EQ(two.size(), QSize(128, 104));
  TCanvas canvasOne(one), canvasTwo(two);
  DrawScene(canvasOne);
  DrawScene(canvasTwo);
  EXPECT_EQ(Picture(two, QRect(0, 0, 64, 52)), Picture(one, QRect(0, 0, 64, 52)));
}

TEST(CanvasRatioTest, LogicalPixelCoversItsDevicePixelsAtRatioTwo) {
  QImage image = MakeImage(QSize(4, 4), 2.0);
  TCanvas canvas(image);
  canvas.SetBrushColor(Qt::red);
  canvas.FillRect(1, 1, 2, 2);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(image.pixel(x, y) | 0xff000000u, (x == 2 || x == 3) && (y == 2 || y == 3) ? RedRgb : BlackRgb)
          << "device pixel " << x << "," << y;
    }
  }
}

TEST_P(CanvasTest, ChangesAreReportedAsTheirClippedBoundingBoxes) {
  std::vector<QRect> changes;
  Canvas.SetChangeListener([&](const QRect& rect) { changes.push_back(rect); });
  Canvas.FillRect(-5, 2, 4, 6);
  Canvas.Rectangle(3, 3, 3, 9);  // empty: no report
  Canvas.Ellipse(10, 8, 20, 20);
  Canvas.MoveTo(2, 9);
  Canvas.LineTo(7, 5);
  Canvas.SetFont(GameFont());
  Canvas.TextOut(1, 1, "x");
  const std::vector<QRect> expected = {QRect(0, 2, 4, 4), QRect(10, 8, 6, 4),
                                       QRect(QPoint(2, 6), QPoint(6, 9)),
                                       QRect(QPoint(1, 1), Canvas.TextExtent("x")) & QRect(0, 0, 16, 12)};
  EXPECT_EQ(changes, expected);
}

}  // namespace
