// SPDX-License-Identifier: MIT
// The game's own start-up (RunApplication) with the highscores window opened at once,
// for the tests of a session's end from outside the process: a new record for DIMS x
// SIZE in SECONDS (or, with SECONDS -1, the window only viewed), NAME typed into it.
// Prints "ready" on standard output once the name is typed; the test then sends a
// signal or takes the display. What follows the name:
//   enter  Enter is pressed too;
//   close  the window is closed too, and "ready" waits for the error box of a failed save;
//   wait   the window is closed too, and "ready" comes when its save finds the lock of the
//          score file held by someone else and starts waiting for it;
//   again  before all this, a first record for the same cell in SECONDS + 1 is entered as
//          "Early" and saved by closing the window, so that the run has saved once;
//   exit   exit(1) follows "ready" at once, as Qt's X11 plugin ends a program whose
//          display has gone;
//   abrupt exit() ends the process at once, running no other exit handler, as Qt's
//          Wayland plugin ends a program whose display has gone: only a save made before
//          the toolkit's own end keeps the name.
//
//   session_end_probe DIMS SIZE SECONDS NAME [enter|close|wait|again|exit|abrupt]
// The score file is "hs.dat" in the current directory, as for the game.

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "common/keys.h"
#include "scores/save_env.h"
#include "windows/highscores_window.h"
#include "windows/main_window.h"
#include "windows/window_env.h"

namespace {

void SayReady() {
  std::printf("ready\n");
  std::fflush(stdout);
}

// The system's save, saying "ready" when it starts waiting for another save's lock.
class TSayReadyWhenWaiting : public TSaveEnv {
 public:
  explicit TSayReadyWhenWaiting(bool armed) : Armed(armed) {}

  void Reached(TSaveStep step) override {
    if (Armed && step == TSaveStep::LockBusy) SayReady();
  }

 private:
  bool Armed;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr,
                 "usage: session_end_probe DIMS SIZE SECONDS NAME [enter|close|wait|again|exit|abrupt]\n");
    return 2;
  }
  const auto dims = static_cast<uint8_t>(std::stoi(argv[1]));
  const auto size = static_cast<uint8_t>(std::stoi(argv[2]));
  const int32_t seconds = std::stoi(argv[3]);
  const std::string name = argv[4];
  const std::string then = argc == 6 ? argv[5] : "";
  // Qt's options only: ours stay out of the application's sight.
  int qtArgc = 1;

  // The main window's, so that they go with the windows, before the application.
  QTimer* typing = nullptr;
  QTimer* boxWatch = nullptr;
  bool savedOnce = then != "again";
  TSayReadyWhenWaiting saveEnv(then == "wait");
  const auto started = [&](TWindows& windows) {
    // Registered after the session end's own exit handler, so run before it.
    if (then == "abrupt") std::atexit([] { std::_Exit(1); });
    TFHighscores& highscores = *windows.FHighscores;
    boxWatch = new QTimer(windows.FMain.get());
    boxWatch->setInterval(10);
    QObject::connect(boxWatch, &QTimer::timeout, [&] {
      if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
      boxWatch->stop();
      SayReady();
    });
    typing = new QTimer(windows.FMain.get());
    typing->setInterval(10);
    QObject::connect(typing, &QTimer::timeout, [&] {
      if (!highscores.isVisible()) return;
      typing->stop();
      if (!savedOnce) {
        Type(highscores, "Early");
        highscores.close();
        return;
      }
      Type(highscores, name);
      if (then == "enter") Press(highscores, Qt::Key_Return, "\r");
      if (then == "exit") {
        SayReady();
        std::exit(1);
      }
      if (then == "close") {
        boxWatch->start();
      } else if (then != "wait") {
        SayReady();
        return;
      }
      highscores.close();
    });
    QTimer::singleShot(0, [&] {
      if (!savedOnce) {
        typing->start();
        windows.FMain->Links.ShowScores(dims, size, seconds + 1);
        savedOnce = true;
      }
      typing->start();
      windows.FMain->Links.ShowScores(dims, size, seconds);
    });
  };
  TWindowEnv env;
  env.Save = &saveEnv;
  return RunApplication(qtArgc, argv, started, env);
}
