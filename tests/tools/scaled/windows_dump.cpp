// SPDX-License-Identifier: MIT
// Shows the program's windows as a player meets them and writes each one's picture,
// grabbed at the screen's device pixel ratio, as a PNG: main.png (during a 3-axis game of
// size 5 with a fixed maze), params.png, highscores.png, help.png, wait.png; and for each,
// NAME.spinboxes: the logical rectangles "x y w h" of its spin boxes, one a line.
// Usage: scaled_windows_dump OUT_DIR   (run it with QT_SCALE_FACTOR to choose the ratio)
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>

#include "app/startup.h"
#include "ui/fonts.h"
#include "windows/help_dialog.h"
#include "windows/highscores_window.h"
#include "windows/main_window.h"
#include "windows/params_dialog.h"
#include "windows/wait_panel.h"

namespace {

bool SaveSpinBoxes(QWidget& window, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QTextStream out(&file);
  for (QAbstractSpinBox* box : window.findChildren<QAbstractSpinBox*>()) {
    if (!box->isVisible()) continue;
    const QRect place(box->mapTo(&window, QPoint(0, 0)), box->size());
    out << place.x() << ' ' << place.y() << ' ' << place.width() << ' ' << place.height() << '\n';
  }
  return true;
}

bool Save(QWidget& window, const QString& dir, const char* name) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  QTest::qWait(50);
  const QString hold = qEnvironmentVariable("VORTELL_DUMP_HOLD_MS");  // time for a screenshot
  if (!hold.isEmpty()) QTest::qWait(hold.toInt());
  return window.grab().toImage().save(dir + "/" + name + ".png") &&
         SaveSpinBoxes(window, dir + "/" + name + ".spinboxes");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setFont(GameFont());
  if (argc != 2) return 2;
  const QString out = QDir(argv[1]).absolutePath();
  QTemporaryDir work;
  QDir::setCurrent(work.path());

  TWindowEnv env;
  env.SeedSource = [] { return 7u; };  // a fixed maze
  TWindows windows(env);
  TFMain& main = *windows.FMain;
  main.Links.RunSettings = [] { return std::optional<TGameSettings>(TGameSettings{3, 5}); };
  main.show();
  if (!QTest::qWaitForWindowExposed(&main)) return 1;
  main.BStartClick();
  for (int k = 0; k < 4; ++k) main.TryMove(k % 2, +1);
  bool ok = Save(main, out, "main");
  main.findChild<QTimer*>("Timer")->stop();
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
