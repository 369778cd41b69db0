// SPDX-License-Identifier: MIT
// Shows the program's windows as a player meets them and writes each one's picture,
// grabbed at the screen's device pixel ratio, as a PNG: main.png (during a 3-axis game of
// size 5 with a fixed maze), params.png, highscores.png, help.png, wait.png; and for each,
// NAME.spinboxes: the logical rectangles "x y w h" of its spin boxes, one a line; and
// fusion_parts.png: a push-button panel and a spin box as a fresh Fusion draws them on a
// plain image of ratio 1, which tells whether this Qt's Fusion draws them at the ratio of
// the painter's device (the picture is then the same at every QT_SCALE_FACTOR);
// style_verdict.txt: "follows" or "own", what the application's style saw of that.
// Usage: scaled_windows_dump OUT_DIR   (run it with QT_SCALE_FACTOR to choose the ratio)
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <memory>

#include "app/startup.h"
#include "ui/fonts.h"
#include "ui/target_ratio_style.h"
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

bool SaveFusionParts(const QString& path) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
  if (!fusion) return false;
  QImage image(100, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QStyleOptionButton button;
  button.palette = QApplication::palette();
  button.state = QStyle::State_Enabled | QStyle::State_Raised;
  button.rect = QRect(2, 4, 40, 22);
  fusion->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, nullptr);
  QStyleOptionSpinBox spin;
  spin.palette = QApplication::palette();
  spin.state = QStyle::State_Enabled;
  spin.subControls = QStyle::SC_All;
  spin.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  spin.rect = QRect(48, 4, 50, 22);
  fusion->drawComplexControl(QStyle::CC_SpinBox, &spin, &painter, nullptr);
  painter.end();
  return image.save(path);
}

bool SaveVerdict(const QString& path) {
  const auto* style = dynamic_cast<const TTargetRatioStyle*>(QApplication::style());
  QFile file(path);
  if (style == nullptr || !file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  return file.write(style->BaseDrawsAtPaintersRatio() ? "follows\n" : "own\n") > 0;
}

// Whether the windows were drawn in the game's own font, for the tests whose figures are
// that font's: "bundled", or "fallback" where the font is missing.
bool SaveFontVerdict(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  return file.write(GameFontIsBundled() ? "bundled\n" : "fallback\n") > 0;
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
  ok = SaveFusionParts(out + "/fusion_parts.png") && ok;
  ok = SaveVerdict(out + "/style_verdict.txt") && ok;
  ok = SaveFontVerdict(out + "/game_font.txt") && ok;
  return ok ? 0 : 1;
}
