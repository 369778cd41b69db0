// SPDX-License-Identifier: MIT
// Shows every window of the game as a player meets it, started as the game starts, and
// writes what the window system holds of each (its pixels on the screen, at the screen's
// device pixel ratio) as OUT_DIR/NAME.png: main-rest, main-2, main-3 and main-4 (games of
// 2, 3 and 4 axes, a fixed maze, a few moves, the clock at 0), settings, highscores,
// entry-a and entry-b (the name entry with "Kay" typed, the caret in either phase of its
// blink), help, about, wait, give-up and failed-save. The score table is the current
// folder's hs.dat. Usage: VORTELL_SHOTS_DIR=OUT_DIR window_shots, on an X server (run it
// with QT_SCALE_FACTOR to choose the ratio).
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdio>
#include <functional>

#include "app/startup.h"
#include "windows/about.h"
#include "windows/failed_save_box.h"
#include "windows/give_up_box.h"
#include "windows/highscores_window.h"
#include "windows/main_window.h"
#include "windows/wait_panel.h"

namespace {

QString OutDir;
// Only a hang reaches this: a window is painted and at rest within a second or two.
constexpr int AtRestLimitMs = 60000;
bool AllWritten = true;

QImage OnScreen(QWidget& window) {
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window's pixels once two grabs 100 ms apart agree: painted and at rest.
QImage AtRest(QWidget& window) {
  if (!QTest::qWaitForWindowExposed(&window)) return {};
  QImage previous;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < AtRestLimitMs) {
    QTest::qWait(100);
    QImage now = OnScreen(window);
    if (!now.isNull() && now == previous) return now;
    previous = now;
  }
  return {};
}

void Write(const QImage& picture, const char* name) {
  const QString path = OutDir + "/" + name + ".png";
  const bool written = !picture.isNull() && picture.save(path);
  std::printf("%s %s\n", written ? "wrote" : "FAILED", qPrintable(path));
  AllWritten = AllWritten && written;
}

void Shoot(QWidget& window, const char* name) { Write(AtRest(window), name); }

// The modal window that open() shows, shot at rest (unless name is null) and closed by
// close(window), all from inside open()'s own event loop.
void ShootModal(
    const char* name, const std::function<void()>& open,
    const std::function<void(QWidget&)>& close = [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }) {
  QTimer::singleShot(0, [name, close] {
    QWidget* modal = nullptr;
    for (int i = 0; i < AtRestLimitMs / 50 && !modal; ++i) {
      QTest::qWait(50);
      modal = QApplication::activeModalWidget();
    }
    if (!modal) {
      std::printf("FAILED: no modal window appeared for %s\n", name ? name : "the entry");
      AllWritten = false;
      return;
    }
    if (name) Shoot(*modal, name);
    close(*modal);
  });
  open();
}

void StartGame(TFMain& main, uint8_t dims, uint8_t size) {
  main.Links.RunSettings = [dims, size] { return std::optional<TGameSettings>(TGameSettings{dims, size}); };
  main.BStartClick();
  for (int k = 0; k < 4; ++k) main.TryMove(k % 2, +1);
}

// Both phases of the caret's blink: the window at rest with its blinking timer stopped,
// then, the timer let run until the picture changes, stopped and at rest again.
void ShootEntry(QWidget& scores) {
  QTest::keyClicks(&scores, "Kay");
  auto* blink = scores.findChild<QTimer*>("Timer");
  if (!blink) {
    std::printf("FAILED: the name entry has no timer named Timer\n");
    AllWritten = false;
    return;
  }
  blink->stop();
  const QImage first = AtRest(scores);
  Write(first, "entry-a");
  blink->start();
  for (int i = 0; i < 100 && OnScreen(scores) == first; ++i) QTest::qWait(10);
  blink->stop();
  Write(AtRest(scores), "entry-b");
}

void ShootAll(TWindows& windows) {
  TFMain& main = *windows.FMain;
  Shoot(main, "main-rest");
  ShootModal("settings", [&] { main.Links.RunSettings(); });
  const auto showTable = [&] { windows.FHighscores->ShowScores(0, 0, -1); };
  const auto closeBox = [](QWidget& w) { w.close(); };  // the highscores window takes no key to close
  ShootModal("highscores", showTable, closeBox);
  ShootModal("help", [&] { main.Links.ShowHelp(); });
  ShootModal("about", [&] { main.Links.ShowAbout(); });
  windows.FWait->show();
  windows.FWait->SetMessage("Generating...");
  Shoot(*windows.FWait, "wait");
  windows.FWait->hide();
  const auto showScores = main.Links.ShowScores;
  main.Links.ShowScores = [](uint8_t, uint8_t, int32_t) { return false; };
  for (uint8_t dims : {2, 3, 4}) {
    StartGame(main, dims, dims == 2 ? 8 : dims == 3 ? 5 : 4);
    Shoot(main, dims == 2 ? "main-2" : dims == 3 ? "main-3" : "main-4");
    if (dims < 4) main.GiveUp();  // "Start !" starts no game during one
  }
  ShootModal("give-up", [&] { AskGiveUp(&main); });
  ShootModal("failed-save", [&] {
    AskAfterFailedSave(&main, TScoreSaveError("/home/player/hs.dat", "No space left on device"));
  });
  main.Links.ShowScores = showScores;
  ShootModal(
      nullptr, [&] { windows.FHighscores->ShowScores(3, 5, 12); },
      [](QWidget& w) {
        ShootEntry(w);
        QTest::keyClick(&w, Qt::Key_Return);
        w.close();
      });
  QApplication::exit(AllWritten ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  OutDir = qEnvironmentVariable("VORTELL_SHOTS_DIR");
  if (OutDir.isEmpty()) {
    std::fprintf(stderr, "usage: VORTELL_SHOTS_DIR=OUT_DIR window_shots\n");
    return 2;
  }
  TWindowEnv env;
  env.Clock = [] { return TClock::time_point{}; };  // the clock stands still: 0 seconds
  env.SeedSource = [] { return 7u; };               // a fixed maze
  return RunApplication(
      argc, argv, [](TWindows& windows) { QTimer::singleShot(0, [&windows] { ShootAll(windows); }); }, env);
}
