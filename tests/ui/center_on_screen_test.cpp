// SPDX-License-Identifier: MIT
// Centring a window's frame on the screen: where the client area must go for a given
// frame, and which frame a window not yet framed by the window manager is given.
#include "ui/center_on_screen.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <cstdlib>

namespace {

struct TCenterCase {
  const char* Name;
  QRect Area;
  QSize Client;
  QMargins Frame;  // left, top, right, bottom
  QPoint Expected;
};

// The expected corners are worked out by hand: the frame's size is the client's plus
// the margins, its corner half the leftover space in from the area's, and the client
// lies the left and top margins further in.
TEST(CenteredClientPosition, PutsTheFramesCentreOnTheAreasCentre) {
  const TCenterCase cases[] = {
      // 1024 - 191 = 833 -> 416; 768 - 106 = 662 -> 331.
      {"no frame", QRect(0, 0, 1024, 768), QSize(191, 106), QMargins(), QPoint(416, 331)},
      // Frame 193 x 127: corner (415, 320), client one across and 20 down.
      {"openbox title bar", QRect(0, 0, 1024, 768), QSize(191, 106), QMargins(1, 20, 1, 1), QPoint(416, 340)},
      // A panel of 30 px at the top: the area starts at y 30 and is 738 high.
      // Frame 604 x 240: corner (210, 30 + 249) = (210, 279).
      {"area below a panel", QRect(0, 30, 1024, 738), QSize(602, 215), QMargins(1, 24, 1, 1),
       QPoint(211, 303)},
      // A second screen to the right: x from 1024; frame 550 x 386, corner (1024+237, 191).
      {"second screen", QRect(1024, 0, 1024, 768), QSize(548, 365), QMargins(1, 20, 1, 1), QPoint(1262, 211)},
      // Wider than the area: the frame hangs out equally on both sides.
      {"larger than the area", QRect(0, 0, 300, 200), QSize(400, 100), QMargins(), QPoint(-50, 50)},
  };
  for (const TCenterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(CenteredClientPosition(c.Area, c.Client, c.Frame), c.Expected);
  }
}

// Called from the show event, as the windows do; the frame (the offscreen platform's
// own, or none for a frameless window) is centred from that first showing on.
class TCentredWindow : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void showEvent(QShowEvent* event) override {
    if (!event->spontaneous()) CenterOnScreen(this);
  }
};

TEST(CenterOnScreen, CentresTheFrameFromTheFirstShowing) {
  QWidget parent;
  parent.resize(300, 200);
  parent.show();
  for (Qt::WindowFlags flags : {Qt::WindowFlags(Qt::Dialog), Qt::Tool | Qt::FramelessWindowHint}) {
    SCOPED_TRACE(flags.toInt());
    TCentredWindow window(&parent, flags);
    window.resize(191, 106);
    for (int showing = 1; showing <= 2; ++showing) {
      window.show();
      const QRect frame = window.frameGeometry();
      const QRect area = window.screen()->availableGeometry();
      // The frame's centre, doubled to stay in whole pixels: at most one off per axis.
      const QPoint twiceOff = frame.topLeft() * 2 + QPoint(frame.width(), frame.height()) -
                              area.topLeft() * 2 - QPoint(area.width(), area.height());
      EXPECT_LE(std::abs(twiceOff.x()), 1) << "showing " << showing;
      EXPECT_LE(std::abs(twiceOff.y()), 1) << "showing " << showing;
      if (flags & Qt::FramelessWindowHint) {
        EXPECT_EQ(frame, window.geometry());
      }
      window.hide();
    }
  }
}

}  // namespace
