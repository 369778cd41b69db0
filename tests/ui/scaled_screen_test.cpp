// SPDX-License-Identifier: MIT
// A retained picture on a screen of the ratio QT_SCALE_FACTOR gives (run at several): what
// the screen holds after changes drawn one by one is what a whole repaint shows. At a
// fractional ratio a device pixel on a change's edge also takes from the pixels beside it,
// so a repaint of the changed logical pixels alone would leave such edges stale.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "ui/retained_surface.h"

namespace {

class TShownSurface : public QWidget {
 public:
  TShownSurface() { resize(61, 47); }
  TRetainedSurface Surface{*this, Qt::black};
  int Paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++Paints;
    Surface.Paint(*event);
  }
};

// Runs the event loop until no paint has come for 100 ms (a minute at most, for a hang).
void Settle(TShownSurface& window) {
  QElapsedTimer timer;
  timer.start();
  int seen = -1;
  while (seen != window.Paints && timer.elapsed() < 60000) {
    seen = window.Paints;
    QTest::qWait(100);
  }
}

// The window's device pixels as the screen holds them.
QImage OnScreen(TShownSurface& window) {
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

class ScaledScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Settle(Window);
  }
  TShownSurface Window;
};

TEST_F(ScaledScreen, AnErasedChangeLeavesNoTrace) {
  const QImage before = OnScreen(Window);
  TCanvas& canvas = Window.Surface.Canvas();
  for (const QRect& box :
       {QRect(7, 5, 6, 6), QRect(20, 13, 9, 7), QRect(33, 21, 1, 11), QRect(41, 3, 11, 1)}) {
    canvas.SetBrushColor(Qt::red);
    canvas.FillRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    Settle(Window);
    canvas.SetBrushColor(Qt::black);
    canvas.FillRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    Settle(Window);
  }
  EXPECT_TRUE(OnScreen(Window) == before)
      << "a trace of an erased box stays at " << Window.devicePixelRatioF();
}

TEST_F(ScaledScreen, ChangesShowWhatAWholeRepaintShows) {
  TCanvas& canvas = Window.Surface.Canvas();
  canvas.SetPenColor(Qt::white);
  canvas.SetBrushColor(Qt::red);
  for (int step = 0; step < 5; ++step) {
    canvas.Ellipse(3 + 9 * step, 5 + 3 * step, 12 + 9 * step, 14 + 3 * step);
    canvas.MoveTo(1 + 7 * step, 40);
    canvas.LineTo(30 + 5 * step, 2 + 7 * step);
    Settle(Window);
  }
  const QImage drawn = OnScreen(Window);
  Window.update();
  Settle(Window);
  EXPECT_TRUE(drawn == OnScreen(Window));
}

}  // namespace
