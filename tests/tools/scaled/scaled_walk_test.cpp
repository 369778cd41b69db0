// SPDX-License-Identifier: MIT
// The main window at the QT_SCALE_FACTOR this test runs under (ctest runs it at 2, 1.5, 1.75
// and 1.25): a whole game walked with the keys, view switches, bumps into walls and the clock
// included, and after every key the screen compared with the window composed anew in full
// and scaled. Each update composes only what changed; this shows that the parts add up to
// the whole, device pixel for device pixel, edges of partly covered pixels included.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <optional>
#include <string>

#include "common/main_window_probe.h"
#include "common/maze_route.h"
#include "ui/device_scaling.h"
#include "ui/logical_painting.h"
#include "windows/game_flow_test_support.h"
#include "windows/main_window.h"

namespace {

using namespace std::chrono_literals;

class ScaledWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    Window.Links.RunSettings = [] { return std::optional<TGameSettings>(TGameSettings{3, 5}); };
    Window.Links.ShowScores = [](uint8_t, uint8_t, int32_t) { return false; };
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    ASSERT_NE(Window.devicePixelRatioF(), 1.0) << "run this test with QT_SCALE_FACTOR set";
    ASSERT_NE(TLogicalPainting::Of(Window), nullptr);
    // Every tick is the test's own (TimerTimer after moving the driven clock). The
    // window's timer runs on real time: its first tick, 101 ms after the start, turns the
    // empty seconds label to "0", and on a loaded machine it can come inside a Settle
    // after the frame is flushed, leaving the screen one label behind the window.
    auto* timer = Window.findChild<QTimer*>("Timer");
    ASSERT_NE(timer, nullptr);
    timer->blockSignals(true);
  }

  // Brings every pending update to the screen, as the event loop would next.
  static void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

  // What the window shows: on the offscreen platform its backing store is its screen.
  // (QScreen::grabWindow there gives the window at logical size.)
  QImage Screen() {
    QBackingStore* store = Window.backingStore();
    store->beginPaint(QRegion());
    QPaintDevice* device = store->paintDevice();
    QImage shown = device->devType() == QInternal::Image ? static_cast<QImage*>(device)->copy() : QImage();
    store->endPaint();
    shown.setDevicePixelRatio(1);
    return shown.convertToFormat(QImage::Format_RGB32);
  }

  // The window composed anew in full and scaled, over the device pixels its screen has:
  // at 1.25, say, 365 rows make 456.25 device rows, of which the window has 456.
  QImage ComposedAnew(QSize deviceSize) {
    const qreal ratio = Window.devicePixelRatioF();
    const QImage logical = TLogicalPainting::Of(Window)->Composition(Window.rect());
    return ScaledToDevice(logical, QPoint(0, 0), QRect(QPoint(0, 0), deviceSize), ratio);
  }

  // The first device pixel where the screen and the window composed anew differ.
  std::string FirstDifference() {
    const QImage shown = Screen();
    const QImage whole = ComposedAnew(shown.size());
    // Qt rounds the window's size at the ratio to whole device pixels.
    if (shown.size() != (QSizeF(Window.size()) * Window.devicePixelRatioF()).toSize()) {
      return "the screen holds " + std::to_string(shown.width()) + " x " + std::to_string(shown.height()) +
             " device pixels";
    }
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) != whole.pixel(x, y)) {
          return "device pixel " + std::to_string(x) + ", " + std::to_string(y);
        }
      }
    }
    return "";
  }

  void PressAndCompare(Qt::Key key, const std::string& what) {
    QTest::keyClick(&Window, key);
    Settle();
    ASSERT_EQ(FirstDifference(), "") << "after " << what;
  }

  TDrivenClock Clock;
  TFMain Window{TestEnv(Clock.Source(), [] { return 7u; })};
};

TEST_F(ScaledWalk, EveryFrameIsTheWholeWindowComposedAnew) {
  ASSERT_EQ(FirstDifference(), "") << "the first frame";
  ASSERT_NO_FATAL_FAILURE(PressAndCompare(Qt::Key_Return, "the game's start"));
  const std::vector<route_test::TStep> route = route_test::ShortestRoute(MazeOf(Window));
  ASSERT_FALSE(route.empty());
  int moves = 0;
  for (const route_test::TStep& step : route) {
    if (route_test::ArrowKeyFor(ViewIndexOf(Window), step) == Qt::Key_unknown) {
      const uint8_t view = route_test::ViewHolding(step.Axis, MazeOf(Window).MazeDims);
      ASSERT_NO_FATAL_FAILURE(PressAndCompare(static_cast<Qt::Key>(Qt::Key_F1 + view),
                                              "switching to view " + std::to_string(view)));
    }
    // A bump into a wall first, where there is one across the step's axis: it changes nothing.
    for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
      const TMazePoint before = MazeOf(Window).CurPos;
      QTest::keyClick(&Window, arrow);
      if (!SamePoint(MazeOf(Window).CurPos, before)) {
        // It moved after all: go back, so the route stays the one planned.
        const Qt::Key back = arrow == Qt::Key_Left    ? Qt::Key_Right
                             : arrow == Qt::Key_Right ? Qt::Key_Left
                             : arrow == Qt::Key_Up    ? Qt::Key_Down
                                                      : Qt::Key_Up;
        ASSERT_NO_FATAL_FAILURE(PressAndCompare(back, "a step back"));
        continue;
      }
      Settle();
      ASSERT_EQ(FirstDifference(), "") << "after a bump into a wall";
      break;
    }
    Clock.Advance(1s);
    Window.TimerTimer();  // the seconds label changes with the move
    PressAndCompare(route_test::ArrowKeyFor(ViewIndexOf(Window), step), "move " + std::to_string(++moves));
  }
  EXPECT_FALSE(PlayingOf(Window)) << "the walk did not reach the destination";
  ASSERT_NO_FATAL_FAILURE(PressAndCompare(Qt::Key_F2, "a view switch after the finish"));
}

// A move composes the two discs and the label that change, not the window.
TEST_F(ScaledWalk, MoveComposesLittleOfTheWindow) {
  QTest::keyClick(&Window, Qt::Key_Return);
  Settle();
  for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
    const TMazePoint before = MazeOf(Window).CurPos;
    QTest::keyClick(&Window, arrow);
    Settle();
    if (SamePoint(MazeOf(Window).CurPos, before)) {
      continue;
    }
    int composed = 0;
    for (const QRect& rect : TLogicalPainting::Of(Window)->LastComposed()) {
      composed += rect.width() * rect.height();
    }
    EXPECT_GT(composed, 0);
    EXPECT_LT(composed, Window.width() * Window.height() / 10) << "a move composed " << composed << " pixels";
    return;
  }
  FAIL() << "no arrow moved the player from the start";
}

// A grab gets what the screen shows.
TEST_F(ScaledWalk, GrabShowsTheScreensPixels) {
  QTest::keyClick(&Window, Qt::Key_Return);
  Settle();
  QImage grabbed = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  grabbed.setDevicePixelRatio(1);
  EXPECT_TRUE(grabbed == Screen());
}

// Where the backing store holds no image to read, a grab gets the widgets' own paints at
// the screen's ratio (a paint cannot compose its window anew: Qt refuses a render inside
// one): the whole window, the same in all but its text, which Qt draws its own way there.
TEST_F(ScaledWalk, GrabWithoutReadingTheStoreIsTheWidgetsOwnPaint) {
  QTest::keyClick(&Window, Qt::Key_Return);
  Settle();
  TLogicalPainting::Of(Window)->SetReadsStore(false);
  QImage grabbed = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  TLogicalPainting::Of(Window)->SetReadsStore(true);
  grabbed.setDevicePixelRatio(1);
  const QImage screen = Screen();
  ASSERT_EQ(grabbed.size(), screen.size());
  int differing = 0;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      differing += grabbed.pixel(x, y) != screen.pixel(x, y);
    }
  }
  EXPECT_GT(differing, 0) << "the store was read after all";
  EXPECT_LT(differing, screen.width() * screen.height() / 20) << differing << " pixels differ";
}

}  // namespace
