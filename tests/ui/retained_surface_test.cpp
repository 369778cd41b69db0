// SPDX-License-Identifier: MIT
// The retained surface: an image of logical pixels that follows its window's size, keeps
// what was drawn, asks the window to repaint what changed, and is what the window shows.
#include "ui/retained_surface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include "canvas_test_support.h"
#include "common/wait_limit.h"
#include "ui/fonts.h"

namespace {

using namespace canvas_test;

TEST(ResizedSurfaceImageTest, MakesTheSizeInTheBackgroundColour) {
  const QImage image = ResizedSurfaceImage(QImage(), QSize(10, 6), QColor(GrayRgb));
  EXPECT_EQ(image.size(), QSize(10, 6));
  EXPECT_EQ(image.devicePixelRatio(), 1.0);
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(Picture(image, QRect(0, 0, 10, 6)),
            Picture(MakeImage(QSize(10, 6), 1.0, GrayRgb), QRect(0, 0, 10, 6)));
  EXPECT_TRUE(Is(image, 9, 5, GrayRgb));
}

// Growing keeps the picture at its logical place and paints the new area in the background
// colour; shrinking crops.
TEST(ResizedSurfaceImageTest, KeepsThePictureAtItsLogicalPositions) {
  QImage old = MakeImage(QSize(4, 3), 1.0);
  TCanvas canvas(old);
  canvas.SetBrushColor(Qt::red);
  canvas.FillRect(1, 1, 3, 3);

  const QImage grown = ResizedSurfaceImage(old, QSize(6, 4), Qt::white);
  EXPECT_EQ(Picture(grown, QRect(0, 0, 6, 4)),
            "\n"
            "....ww\n"
            ".RR.ww\n"
            ".RR.ww\n"
            "wwwwww\n");
  const QImage shrunk = ResizedSurfaceImage(grown, QSize(2, 2), Qt::white);
  EXPECT_EQ(Picture(shrunk, QRect(0, 0, 2, 2)),
            "\n"
            "..\n"
            ".R\n");
}

TEST(ResizedSurfaceImageTest, EmptyOrNegativeSizeGivesAnEmptyImage) {
  EXPECT_TRUE(ResizedSurfaceImage(QImage(), QSize(0, 5), Qt::black).isNull());
  EXPECT_TRUE(ResizedSurfaceImage(MakeImage(QSize(3, 3), 1.0), QSize(-4, 5), Qt::black).isNull());
}

// A window that shows its surface and records its paint events.
class TProbeWindow : public QWidget {
 public:
  TProbeWindow() { resize(80, 60); }
  TRetainedSurface Surface{*this, Qt::black};
  std::function<void(TCanvas&)> OnPaint;
  int Paints = 0;
  QRegion Painted;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++Paints;
    Painted += event->region();
    Surface.Paint(*event, OnPaint);
  }
};

// Runs the event loop until the window has painted, or WaitLimitMs have passed.
bool WaitForPaint(const TProbeWindow& window) {
  return QTest::qWaitFor([&] { return window.Paints > 0; }, WaitLimitMs);
}

// Requests a repaint of one pixel and waits for the paint that follows: it covers that
// pixel alone only when no earlier request was pending, since requests made before it
// are merged into the same paint. False when no paint came.
bool PaintsOnlyAPixelWhenAsked(TProbeWindow& window) {
  window.Paints = 0;
  window.Painted = QRegion();
  window.update(QRect(0, 0, 1, 1));
  return WaitForPaint(window) && window.Painted == QRegion(0, 0, 1, 1);
}

// Shows the window and waits until every paint asked for so far is done.
void ShowAndSettle(TProbeWindow& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(WaitForPaint(window)) << "the window was never painted";
  QElapsedTimer timer;
  timer.start();
  while (!PaintsOnlyAPixelWhenAsked(window)) {
    ASSERT_LT(timer.elapsed(), WaitLimitMs) << "the window kept being repainted";
  }
  window.Paints = 0;
  window.Painted = QRegion();
}

TEST(RetainedSurfaceTest, FollowsTheOwnersSizeAndKeepsTheDrawing) {
  QWidget owner;
  owner.resize(100, 50);
  TRetainedSurface surface(owner, Qt::black);
  EXPECT_EQ(surface.Image().deviceIndependentSize(), QSizeF(100, 50));
  EXPECT_EQ(surface.Image().devicePixelRatio(), 1.0) << "logical pixels at every ratio";
  surface.Canvas().SetBrushColor(Qt::red);
  surface.Canvas().FillRect(0, 0, 10, 10);

  owner.resize(120, 60);
  TCanvas& canvas = surface.Canvas();
  EXPECT_EQ(surface.Image().deviceIndependentSize(), QSizeF(120, 60));
  EXPECT_TRUE(Is(surface.Image(), 9, 9, RedRgb));
  EXPECT_TRUE(Is(surface.Image(), 110, 55, BlackRgb));
  EXPECT_EQ(canvas.BrushColor(), QColor(Qt::red)) << "the canvas keeps its state across a resize";
}

// Whatever the window's font (an outline face on a scaled screen), the picture's text is
// drawn and measured in the game font.
TEST(RetainedSurfaceTest, CanvasStartsWithTheGameFontWhateverTheOwners) {
  QWidget owner;
  QFont font = owner.font();
  font.setPixelSize(17);
  owner.setFont(font);
  TRetainedSurface surface(owner, Qt::black);
  EXPECT_EQ(surface.Canvas().Font().pixelSize(), GameFont().pixelSize());
  EXPECT_EQ(surface.Canvas().Font().family(), GameFont().family());
}

// Drawing from a handler outside the paint event must reach the screen: the surface asks
// for a repaint of just the changed area, and the paint shows the retained pixels.
TEST(RetainedSurfaceTest, DrawingOutsidePaintRepaintsTheChangedArea) {
  TProbeWindow window;
  ASSERT_NO_FATAL_FAILURE(ShowAndSettle(window));
  TCanvas& canvas = window.Surface.Canvas();
  canvas.SetBrushColor(Qt::red);
  canvas.FillRect(10, 10, 20, 20);
  ASSERT_TRUE(WaitForPaint(window)) << "no repaint after drawing";
  EXPECT_TRUE(window.Painted.contains(QRect(10, 10, 10, 10)));
  EXPECT_FALSE(window.Painted.contains(QPoint(50, 40))) << "repainted more than the change";

  const QImage shown = window.grab().toImage();
  EXPECT_EQ(shown.pixel(15, 15) | 0xff000000u, RedRgb);
  EXPECT_EQ(shown.pixel(20, 20) | 0xff000000u, BlackRgb);
}

// What the window draws during its own paint is shown by that paint; asking for another
// would repaint for ever.
TEST(RetainedSurfaceTest, DrawingInsidePaintAsksForNoFurtherPaint) {
  TProbeWindow window;
  window.OnPaint = [](TCanvas& canvas) {
    canvas.SetBrushColor(Qt::yellow);
    canvas.FillRect(0, 0, 80, 60);
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(WaitForPaint(window));
  EXPECT_EQ(window.Paints, 1);
  // Had the first paint asked for another, the pixel's paint would be merged with it.
  EXPECT_TRUE(PaintsOnlyAPixelWhenAsked(window)) << "the first paint asked for a repaint";
  EXPECT_EQ(window.grab().toImage().pixel(40, 30) | 0xff000000u, YellowRgb);
}

// The owner's paint handler fills in the picture on the first paint of each showing and
// of each new size: every other paint, whether the window was uncovered or a handler drew
// on the picture, shows the retained pixels, so a small change is not followed by a
// redraw of everything.
TEST(RetainedSurfaceTest, PaintHandlerRunsOnlyForANewPicture) {
  TProbeWindow window;
  int draws = 0;
  window.OnPaint = [&draws](TCanvas& canvas) {
    ++draws;
    canvas.SetBrushColor(Qt::yellow);
    canvas.FillRect(0, 0, 80, 60);
  };
  ASSERT_NO_FATAL_FAILURE(ShowAndSettle(window));
  EXPECT_EQ(draws, 1);

  window.Surface.Canvas().SetBrushColor(Qt::red);
  window.Surface.Canvas().FillRect(10, 10, 20, 20);
  ASSERT_TRUE(WaitForPaint(window));
  window.Paints = 0;
  window.update();
  ASSERT_TRUE(WaitForPaint(window));
  EXPECT_EQ(draws, 1);
  const QImage shown = window.grab().toImage();
  EXPECT_EQ(shown.pixel(15, 15) | 0xff000000u, RedRgb) << "the drawing outside paint was painted over";
  EXPECT_EQ(shown.pixel(40, 30) | 0xff000000u, YellowRgb);

  window.Paints = 0;
  window.resize(90, 70);
  ASSERT_TRUE(WaitForPaint(window));
  EXPECT_EQ(draws, 2) << "a resized picture is new";

  window.hide();
  window.Paints = 0;
  window.show();
  ASSERT_TRUE(WaitForPaint(window));
  EXPECT_EQ(draws, 3) << "each showing is painted afresh";
}

}  // namespace
