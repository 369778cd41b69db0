// SPDX-License-Identifier: MIT
#pragma once

// Playing a game with real key events, as a player would: F-keys to switch to a view
// that holds the next step, arrow keys to take it. Shared by the game flow tests and
// the end-to-end games through the program's windows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QtTest/QTest>
#include <chrono>
#include <functional>
#include <vector>

#include "common/main_window_probe.h"
#include "common/maze_route.h"
#include "windows/main_window.h"

namespace route_test {

// A mouse click on one of the main window's buttons, then the handler it queued: the
// window a button opens comes from the event loop just after the click returns.
inline void ClickAndRunHandler(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// A clock the test moves by hand; starts at an arbitrary point of steady time.
struct TDrivenClock {
  TClock::time_point Now = TClock::time_point{} + std::chrono::hours(1000);

  void Advance(std::chrono::milliseconds by) { Now += by; }
  TClockSource Function() {
    return [this] { return Now; };
  }
};

// The arrow that takes `step` in `view`, or Qt::Key_unknown when neither of the
// view's axes is the step's. Left/Right run along the first axis, Up/Down along the
// second with Up toward the larger coordinate.
inline Qt::Key ArrowFor(uint8_t view, const TStep& step) {
  const auto [first, second] = ViewAxes[view];
  if (step.Axis == first) return step.Sign > 0 ? Qt::Key_Right : Qt::Key_Left;
  if (step.Axis == second) return step.Sign > 0 ? Qt::Key_Up : Qt::Key_Down;
  return Qt::Key_unknown;
}

// Plays `steps` on the window with key clicks; beforeLast runs before the last arrow.
// Returns false (with a failure recorded) when a key did not move the player. Counts
// the F-keys pressed into *viewSwitches when given.
inline bool PlayByKeys(TFMain& window, const std::vector<TStep>& steps,
                       const std::function<void()>& beforeLast = nullptr, int* viewSwitches = nullptr) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const TStep& step = steps[i];
    if (ArrowFor(ViewIndexOf(window), step) == Qt::Key_unknown) {
      const uint8_t view = ViewHolding(step.Axis, MazeOf(window).MazeDims);
      QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_F1 + view));
      if (viewSwitches) ++*viewSwitches;
      EXPECT_EQ(ViewIndexOf(window), view) << "F" << view + 1 << " did not switch the view";
    }
    if (i + 1 == steps.size() && beforeLast) beforeLast();
    const TMazePoint before = MazeOf(window).CurPos;
    QTest::keyClick(&window, ArrowFor(ViewIndexOf(window), step));
    TMazePoint expected = before;
    expected[step.Axis] = static_cast<uint8_t>(expected[step.Axis] + step.Sign);
    if (!SamePoint(MazeOf(window).CurPos, expected)) {
      ADD_FAILURE() << "step " << i << " along axis " << int{step.Axis} << " did not move the player";
      return false;
    }
  }
  return true;
}

}  // namespace route_test
