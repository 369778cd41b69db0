// SPDX-License-Identifier: MIT
// The game's start-up with the highscores window opened at once, for the tests of a
// session's end from outside the process: the windows and the session-end handling as
// RunApplication sets them up, a new record for DIMS x SIZE in SECONDS (or, with
// SECONDS -1, the window only viewed), NAME typed into it. Prints "ready" on standard
// output once the name is typed; the test then sends a signal or takes the display.
// With "enter", Enter follows the name; with "close", the window is closed too and
// "ready" waits for the error box of a failed save.
//
//   session_end_probe DIMS SIZE SECONDS NAME [enter|close]
// The score file is "hs.dat" in the current directory, as for the game.

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/session_end.h"
#include "app/startup.h"
#include "game/main_window.h"
#include "scores/window/highscores_window.h"
#include "ui/fonts.h"

namespace {

void Press(QWidget& widget, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &press);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: session_end_probe DIMS SIZE SECONDS NAME [enter|close]\n");
    return 2;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName("VORTELL");
  QApplication::setFont(GameFont());
  const auto dims = static_cast<uint8_t>(std::stoi(argv[1]));
  const auto size = static_cast<uint8_t>(std::stoi(argv[2]));
  const int32_t seconds = std::stoi(argv[3]);
  const std::string name = argv[4];
  const std::string then = argc == 6 ? argv[5] : "";

  TWindows windows;
  const TSessionEnd sessionEnd(*windows.FHighscores);
  windows.FMain->show();
  TFHighscores& highscores = *windows.FHighscores;
  const auto sayReady = [] {
    std::printf("ready\n");
    std::fflush(stdout);
  };
  QTimer boxWatch;
  boxWatch.setInterval(10);
  QObject::connect(&boxWatch, &QTimer::timeout, [&] {
    if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
    boxWatch.stop();
    sayReady();
  });
  QTimer typing;
  typing.setInterval(10);
  QObject::connect(&typing, &QTimer::timeout, [&] {
    if (!highscores.isVisible()) return;
    typing.stop();
    for (char c : name) {
      Press(highscores, QChar::fromLatin1(c).toUpper().unicode(), QString(QChar::fromLatin1(c)));
    }
    if (then == "enter") Press(highscores, Qt::Key_Return, "\r");
    if (then != "close") {
      sayReady();
      return;
    }
    boxWatch.start();
    highscores.close();
  });
  QTimer::singleShot(0, [&] {
    typing.start();
    highscores.ShowScores(dims, size, seconds);
  });
  return QApplication::exec();
}
