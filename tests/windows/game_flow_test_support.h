// SPDX-License-Identifier: MIT
#pragma once

// Playing a game with real key events, as a player would: F-keys to switch to a view
// that holds the next step, arrow keys to take it (route_test::PlayRoute). Shared by the game flow tests and
// the end-to-end games through the program's windows, with the snapshot of a game that a
// key or a dialog must leave as it was.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QtTest/QTest>
#include <functional>
#include <optional>
#include <vector>

#include "common/child.h"
#include "common/driven_clock.h"
#include "common/main_window_probe.h"
#include "common/maze_record.h"
#include "common/maze_route.h"
#include "common/route_play.h"
#include "ui/auto_size_label.h"
#include "windows/main_window.h"

// Everything of a game that a key or a dialog could change: the maze, the player's place,
// the labels and the picture.
struct TGameSnapshot : TMazeRecord {
  QString Pos, EndPosText, Time;
  QImage Picture;

  explicit TGameSnapshot(TFMain& window)
      : TMazeRecord(MazeOf(window), ViewIndexOf(window), PlayingOf(window)),
        Pos(Child<TAutoSizeLabel>(window, "LPos")->text()),
        EndPosText(Child<TAutoSizeLabel>(window, "LEndPos")->text()),
        Time(Child<TAutoSizeLabel>(window, "LTime")->text()),
        Picture(SurfaceOf(window).Image()) {}

  void ExpectSame(const TGameSnapshot& o) const {
    ExpectSameMaze(o);
    EXPECT_EQ(Pos, o.Pos);
    EXPECT_EQ(EndPosText, o.EndPosText);
    EXPECT_EQ(Time, o.Time);
    EXPECT_TRUE(Picture == o.Picture) << "the picture changed";
  }
};

namespace route_test {

// A mouse click on one of the main window's buttons, then the handler it queued: the
// window a button opens comes from the event loop just after the click returns.
inline void ClickAndRunHandler(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// The key of an arrow.
inline Qt::Key KeyOf(TArrow arrow) {
  switch (arrow) {
    case TArrow::Left:
      return Qt::Key_Left;
    case TArrow::Up:
      return Qt::Key_Up;
    case TArrow::Right:
      return Qt::Key_Right;
    case TArrow::Down:
      break;
  }
  return Qt::Key_Down;
}

// The arrow key that takes `step` in `view` (ArrowFor), or Qt::Key_unknown.
inline Qt::Key ArrowKeyFor(uint8_t view, const TStep& step) {
  const std::optional<TArrow> arrow = ArrowFor(view, step);
  return arrow ? KeyOf(*arrow) : Qt::Key_unknown;
}

// Plays `steps` on the window with key clicks, F-keys for the views (PlayRoute);
// beforeLast runs before the last arrow. Returns false (with a failure recorded) when a
// key did not do as planned. Counts the F-keys pressed into *viewSwitches when given.
inline bool PlayByKeys(TFMain& window, const std::vector<TStep>& steps,
                       const std::function<void()>& beforeLast = nullptr, int* viewSwitches = nullptr) {
  const TRoutePlayer player{
      [&] { return ViewIndexOf(window); },
      [&] { return MazeOf(window).MazeDims; },
      [&](uint8_t view) { QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_F1 + view)); },
      [&](TArrow arrow) { QTest::keyClick(&window, KeyOf(arrow)); },
      [&] { return MazeOf(window).CurPos; },
  };
  return PlayRoute(player, steps, beforeLast, viewSwitches);
}

}  // namespace route_test
