// Shows the program's windows as a player meets them and writes each one's picture,
// grabbed at the screen's device pixel ratio, as a PNG: main.png (during a 3-axis game of
// size 5 with a fixed maze), params.png, highscores.png, help.png, wait.png.
// Usage: scaled_windows_dump OUT_DIR   (run it with QT_SCALE_FACTOR to choose the ratio)
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>

#include "app/help_dialog.h"
#include "app/params_dialog.h"
#include "app/startup.h"
#include "app/wait_panel.h"
#include "game/main_window.h"
#include "scores/highscores_window.h"
#include "ui/fonts.h"

namespace {

bool Save(QWidget& window, const QString& dir, const char* name) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  QTest::qWait(50);
  return window.grab().toImage().save(dir + "/" + name + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setFont(GameFont());
  if (argc != 2) return 2;
  const QString out = QDir(argv[1]).absolutePath();
  QTemporaryDir work;
  QDir::setCurrent(work.path());

  TWindows windows;
  TFMain& main = *windows.FMain;
  main.SeedSource = [] { return 7u; };
  main.Links.RunSettings = [] { return std::optional<TGameSettings>(TGameSettings{3, 5}); };
  main.show();
  if (!QTest::qWaitForWindowExposed(&main)) return 1;
  main.BStartClick();
  for (int k = 0; k < 4; ++k) main.TryMove(k % 2, +1);
  bool ok = Save(main, out, "main");
  main.Timer->stop();
  ok = Save(*windows.FParams, out, "params") && ok;
  windows.FParams->hide();
  ok = Save(*windows.FHighscores, out, "highscores") && ok;
  windows.FHighscores->hide();
  ok = Save(*windows.FHelp, out, "help") && ok;
  windows.FHelp->hide();
  windows.FWait->show();
  windows.FWait->SetMessage("Generating...");
  ok = Save(*windows.FWait, out, "wait") && ok;
  return ok ? 0 : 1;
}
