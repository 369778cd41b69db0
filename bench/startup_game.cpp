// SPDX-License-Identifier: MIT
// The game as the start-up benchmark runs it: the program's own start-up and main
// window (RunApplication), watched from inside by a script that a start-up hook sets up
// as the application object is made. Prints, as "name value" lines:
//   first_frame_ms   process start to the end of the main window's first frame
//   rss_kib          resident memory once the first frame has settled
//   pooled_threads   worker threads of Qt's pool alive then
//   enter_ms         Enter in the settings dialog to the new maze on the screen
//   key_ms           (one per move) an arrow key to the moved point on the screen
//   view_ms          (one per view change) an F key to the other slice on the screen
//   pooled_threads_in_game  worker threads alive once the game has started
//   help_ms          after the walk: Ctrl+H to the help dialog's first frame on the
//                    screen, its first opening (made, laid out, its picture drawn)
// With --idle instead of the moves: loop_wakes_per_s and switches_per_s over four
// seconds of a game in which nobody presses anything. With --frame FILE it writes the
// first frame (the window's picture) to FILE and ends.
// Run by startup_bench, on its X server, at the QT_SCALE_FACTOR it sets.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/startup.h"
#include "bench/startup_measure.h"
#include "maze/maze_point.h"
#include "windows/main_window.h"

namespace {

using namespace startup_bench;

constexpr int Moves = 60;
constexpr int IdleSeconds = 4;
bool Idle = false;
const char* FramePath = nullptr;

struct TStep {
  int View;
  Qt::Key Key;
};

// A move the maze allows from the player's cell, avoiding the way back where it can, as a
// view that holds its axis (the current one if it does) and an arrow of that view.
std::optional<TStep> NextStep(const TFMain& window, uint8_t cameFrom) {
  const TMaze& game = window.CurrentGame().Maze();
  const uint8_t cell = game.Cell(game.CurPos);
  std::optional<uint8_t> chosen;
  for (uint8_t code = 0; code < 2 * game.MazeDims; ++code) {
    if (HasBit(cell, code) && (!chosen || code != cameFrom)) {
      chosen = code;
    }
  }
  if (!chosen) {
    return std::nullopt;
  }
  const uint8_t axis = DirAxis(*chosen);
  const bool up = DirSign(*chosen) > 0;
  for (int offset = 0; offset < 6; ++offset) {
    const int view = (window.CurrentGame().ViewIndex() + offset) % 6;
    const auto [first, second] = ViewAxes[view];
    if (first >= game.MazeDims || second >= game.MazeDims) {
      continue;
    }
    if (first == axis) {
      return TStep{view, up ? Qt::Key_Right : Qt::Key_Left};
    }
    if (second == axis) {
      return TStep{view, up ? Qt::Key_Up : Qt::Key_Down};
    }
  }
  return std::nullopt;
}

// Whether taking step would reach the destination.
bool LeadsToTheEnd(const TFMain& window, const TStep& step) {
  const TMaze& game = window.CurrentGame().Maze();
  const auto [first, second] = ViewAxes[step.View];
  const bool across = step.Key == Qt::Key_Left || step.Key == Qt::Key_Right;
  const bool up = step.Key == Qt::Key_Right || step.Key == Qt::Key_Up;
  TMazePoint next = game.CurPos;
  const uint8_t axis = across ? first : second;
  next[axis] = static_cast<uint8_t>(next[axis] + (up ? 1 : -1));
  return SamePoint(next, game.EndPos);
}

// A key to the main window, and the time until the frame it caused is on the screen.
std::optional<double> KeyToFrame(TFrameWatch& watch, QWidget& window, Qt::Key key) {
  const int frames = watch.Frames;
  const double sent = NowMs();
  QTest::keyClick(&window, key);
  if (!ProcessUntil([&] { return watch.Frames > frames; }, 2000)) {
    return std::nullopt;
  }
  return watch.LastFrameEndMs - sent;
}

// Accepts the settings dialog with Enter as soon as it is on the screen, noting when.
void AcceptSettingsWhenShown(double* acceptedAt) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, acceptedAt] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != "FParams" || !dialog->windowHandle() ||
        !dialog->windowHandle()->isExposed()) {
      return;
    }
    poll->deleteLater();
    // Three dimensions, so that the walk changes views too; the size stays 8.
    QWidget* field = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "3");
    *acceptedAt = NowMs();
    QTest::keyClick(field, Qt::Key_Return);
  });
  poll->start(1);
}

void Walk(TFrameWatch& watch, TFMain& main) {
  uint8_t cameFrom = 0xFF;
  for (int move = 0; move < Moves && main.CurrentGame().Playing(); ++move) {
    const std::optional<TStep> step = NextStep(main, cameFrom);
    if (!step || LeadsToTheEnd(main, *step)) {
      return;  // the finish would open the highscores window and wait for a name
    }
    if (step->View != main.CurrentGame().ViewIndex()) {
      if (const auto ms = KeyToFrame(watch, main, Qt::Key(Qt::Key_F1 + step->View))) {
        Print("view_ms", *ms);
      }
    }
    const TMazePoint before = main.CurrentGame().Maze().CurPos;
    if (const auto ms = KeyToFrame(watch, main, step->Key)) {
      Print("key_ms", *ms);
    }
    for (uint8_t axis = 0; axis < AxisCount; ++axis) {
      if (main.CurrentGame().Maze().CurPos[axis] != before[axis]) {
        cameFrom = DirCode(axis, main.CurrentGame().Maze().CurPos[axis] > before[axis] ? -1 : +1);
      }
    }
  }
}

// The help dialog opens modally, from the event loop, after Ctrl+H has returned: its
// first frame is timed, and the dialog closed, from inside the dialog's own loop.
void MeasureHelp(QWidget& main) {
  auto* help = new TFrameWatch([](const QWidget& widget) { return widget.objectName() == "FHelp"; });
  help->setParent(qApp);
  double sent = -1;
  bool closed = false;
  help->AfterFirstFrame = [help, &sent, &closed] {
    Print("help_ms", help->LastFrameEndMs - sent);
    QTest::keyClick(help->Window, Qt::Key_Escape);
    closed = true;
  };
  sent = NowMs();
  QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);
  ProcessUntil([&] { return closed; }, 5000);
  delete help;
}

void IdleGame(TFrameWatch& watch) {
  RunFor(SettleMs);  // the dialog's and the wait panel's leaving settle first
  const TIdleWakes wakes = IdleWakes(watch, IdleSeconds);
  Print("loop_wakes_per_s", wakes.LoopWakesPerSecond);
  Print("switches_per_s", wakes.SwitchesPerSecond);
}

void RunScript(TFrameWatch& watch) {
  auto* main = static_cast<TFMain*>(watch.Window);
  if (!MeasureOpening(watch, *main, FramePath)) return;

  double acceptedAt = -1;
  AcceptSettingsWhenShown(&acceptedAt);
  QTest::keyClick(main, Qt::Key_Return);  // returns once the new maze is drawn
  const int frames = watch.Frames;
  if (main->CurrentGame().Playing() && ProcessUntil([&] { return watch.Frames > frames; }, 5000) &&
      acceptedAt > 0) {
    Print("enter_ms", watch.LastFrameEndMs - acceptedAt);
  }
  Print("pooled_threads_in_game", PooledThreads());
  if (Idle) {
    IdleGame(watch);
  } else {
    Walk(watch, *main);
    MeasureHelp(*main);
  }
  QApplication::exit(0);
}

// Runs as the application object is made, inside RunApplication.
void SetUpScript() {
  auto* watch = new TFrameWatch([](const QWidget& widget) { return widget.objectName() == "FMain"; });
  watch->setParent(qApp);
  watch->AfterFirstFrame = [watch] { RunScript(*watch); };
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(SetUpScript)

int main(int argc, char** argv) {
  Idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
  FramePath = argc > 2 && std::strcmp(argv[1], "--frame") == 0 ? argv[2] : nullptr;
  // Ours stay out of the application's sight: the game would refuse them.
  int qtArgc = 1;
  return RunApplication(qtArgc, argv);
}
