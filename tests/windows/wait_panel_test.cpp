// SPDX-License-Identifier: MIT
#include "windows/wait_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>
#include <QtTest/QTest>

#include "common/child.h"
#include "common/pixels.h"
#include "common/wait_limit.h"

namespace {

const QColor WhiteColour(255, 255, 255);

// What the window system holds for the window right now, not a fresh rendering.
QImage PixelsOnScreen(TFWait& wait) {
  return wait.screen()->grabWindow(wait.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Stands for the maze generator: computes without returning to the event loop.
template <typename Probe>
void BlockingComputation(Probe probe) {
  probe();
}

TEST(WaitPanel, BorderlessBoxOfTwoPanelsAndAMemo) {
  TFWait wait;
  EXPECT_TRUE(wait.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(wait.windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(wait.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(wait.size(), QSize(281, 56));
  EXPECT_EQ(Child<QWidget>(wait, "Panel1")->geometry(), QRect(0, 0, 281, 56));
  EXPECT_EQ(Child<QWidget>(wait, "Panel1")->palette().color(QPalette::Window), WhiteColour);
  EXPECT_EQ(Child<QWidget>(wait, "Panel2")->parentWidget(), Child<QWidget>(wait, "Panel1"));
  EXPECT_EQ(Child<QWidget>(wait, "Panel2")->geometry(), QRect(4, 4, 273, 49));
  EXPECT_EQ(Child<QWidget>(wait, "Panel2")->palette().color(QPalette::Window), TFWait::DesktopColour());
  EXPECT_EQ(Child<QPlainTextEdit>(wait, "Memo")->parentWidget(), Child<QWidget>(wait, "Panel2"));
  EXPECT_EQ(Child<QPlainTextEdit>(wait, "Memo")->geometry(), QRect(4, 4, 265, 41));
  EXPECT_EQ(Child<QPlainTextEdit>(wait, "Memo")->palette().color(QPalette::Base), TFWait::DesktopColour());
  EXPECT_EQ(Child<QPlainTextEdit>(wait, "Memo")->palette().color(QPalette::Text), WhiteColour);
  EXPECT_TRUE(Child<QPlainTextEdit>(wait, "Memo")->toPlainText().isEmpty());
  EXPECT_EQ(Child<QPlainTextEdit>(wait, "Memo")->focusPolicy(), Qt::NoFocus);
}

TEST(WaitPanel, IsCentredOnTheScreen) {
  TFWait wait;
  wait.show();
  const QRect area = wait.screen()->availableGeometry();
  EXPECT_LE((wait.frameGeometry().center() - area.center()).manhattanLength(), 2);
}

// The panel's pixels once the event loop has drawn it at leisure.
QImage SettledPixels(TFWait& wait) {
  QApplication::processEvents();
  QTest::qWait(50);
  return PixelsOnScreen(wait);
}

// The two ways a message comes: on a panel just shown (not yet on screen), and on one
// already on the screen, painted empty.
class WaitPanelMessage : public ::testing::TestWithParam<bool> {};

TEST_P(WaitPanelMessage, IsOnScreenWhileTheCallerBlocksRightAfterSetMessage) {
  const bool exposedFirst = GetParam();
  TFWait wait;
  wait.show();  // without exposedFirst no event is processed by the test from here on
  const QRect memo(8, 8, 265, 41);
  if (exposedFirst) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wait, WaitLimitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QImage shown = PixelsOnScreen(wait);
          return shown.size() == QSize(281, 56) && shown.pixelColor(0, 0) == WhiteColour &&
                 CountPixels(shown, memo, TFWait::DesktopColour()) == memo.width() * memo.height();
        },
        WaitLimitMs))
        << "the empty panel never reached the screen";
  }
  wait.SetMessage("Generating...");
  QImage during;
  BlockingComputation([&] { during = PixelsOnScreen(wait); });
  ASSERT_EQ(during.size(), QSize(281, 56));
  EXPECT_EQ(during.pixelColor(0, 0), WhiteColour) << "white frame";
  EXPECT_EQ(during.pixelColor(280, 55), WhiteColour) << "white frame";
  EXPECT_EQ(during.pixelColor(6, 50), TFWait::DesktopColour()) << "inner panel below the memo";
  EXPECT_LT(CountPixels(during, memo, TFWait::DesktopColour()), memo.width() * memo.height())
      << "no text drawn in the memo";
  EXPECT_EQ(during, SettledPixels(wait))
      << "the message was not whole on the screen while the caller blocked";
}

INSTANTIATE_TEST_SUITE_P(ShownOrExposed, WaitPanelMessage, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnAnExposedPanel" : "RightAfterShowing";
                         });

TEST(WaitPanel, NewMessageReplacesTheWholeText) {
  TFWait wait;
  wait.show();
  wait.SetMessage("first line\nsecond line");
  wait.SetMessage("Generating...");
  EXPECT_EQ(Child<QPlainTextEdit>(wait, "Memo")->toPlainText(), "Generating...");
}

TEST(WaitPanel, NeverTakesTheFocus) {
  if (QGuiApplication::platformName() == "offscreen") {
    GTEST_SKIP() << "the offscreen platform activates every window it shows; run under xcb";
  }
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other, WaitLimitMs));
  TFWait wait;
  wait.show();
  wait.SetMessage("Generating...");
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &other);
}

}  // namespace
