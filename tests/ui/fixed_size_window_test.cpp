// SPDX-License-Identifier: MIT
// A fixed-size window asked to maximise, as a title bar drawn by Qt asks on Wayland:
// it takes the maximised size it is given, asks to be restored, and is fixed at its own
// size again once restored. The offscreen platform answers a window state as a
// compositor does, with the maximised size and then the state; the frame that follows
// is asked for as Qt's widgets ask for one on Wayland, from the window itself (on
// offscreen they ask their own widget, which the window never hears of).
#include "ui/fixed_size_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace {

constexpr QSize Fixed(200, 100);
// Only a hang reaches this: the exchange takes a few event-loop turns.
constexpr int ExchangeLimitMs = 120000;

bool Maximised(const QWidget& window) { return window.windowHandle()->windowStates() & Qt::WindowMaximized; }

// The window shown, then maximised as the title bar does it, through its QWindow, which
// tells the platform before the widget hears of it; once answered, the next frame.
void ShowAndMaximise(QWidget& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.windowHandle()->setWindowStates(Qt::WindowMaximized);
  QTest::qWait(50);
  window.windowHandle()->requestUpdate();
}

TEST(FixedSizeWindow, IsFixedAtItsOwnSizeAgainOnceTheMaximiseIsUndone) {
  QWidget window;
  window.setFixedSize(Fixed);
  KeepFixedSizeWhenMaximisedOnAnyPlatform(window);
  ShowAndMaximise(window);
  ASSERT_TRUE(Maximised(window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Maximised(window); }, ExchangeLimitMs))
      << "the maximised window was never restored";
  QTest::qWait(50);  // anything the restore still had queued
  EXPECT_EQ(window.minimumSize(), Fixed);
  EXPECT_EQ(window.maximumSize(), Fixed) << "the limits lifted for the maximise were not put back";
  EXPECT_EQ(window.size(), Fixed);
  EXPECT_FALSE(Maximised(window));
}

TEST(FixedSizeWindow, AWindowOfFreeSizeMaximisesAsItLikes) {
  QWidget window;
  window.resize(Fixed);
  KeepFixedSizeWhenMaximisedOnAnyPlatform(window);
  ShowAndMaximise(window);
  QTest::qWait(200);  // a restore asked for by mistake would come within this
  EXPECT_TRUE(Maximised(window));
  EXPECT_GT(window.width(), Fixed.width());
  EXPECT_GT(window.height(), Fixed.height());
}

}  // namespace
