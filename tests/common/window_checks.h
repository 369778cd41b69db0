// SPDX-License-Identifier: MIT
#pragma once

// Checks shared by the tests of the game's fixed-size dialogs.

#include <gtest/gtest.h>

#include <QSize>
#include <QWidget>

// The title bar offers the close box and nothing else: no minimise, maximise or
// context-help button.
inline void ExpectCloseBoxOnly(const QWidget& window) {
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
}

// The client area has exactly this size and cannot be resized.
inline void ExpectFixedClientSize(const QWidget& window, QSize size) {
  EXPECT_EQ(window.size(), size);
  EXPECT_EQ(window.minimumSize(), size);
  EXPECT_EQ(window.maximumSize(), size);
}
