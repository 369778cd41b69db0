// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace {

constexpr const char* FontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* FontFamily = "MS Sans Serif";
constexpr int FontPixelSize = 11;

bool RegisterBundledFont() {
  static const bool registered = [] {
    const int id = QFontDatabase::addApplicationFont(FontFile);
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(FontFamily);
  }();
  return registered;
}

}  // namespace

bool GameFontIsBundled() { return RegisterBundledFont(); }

QFont GameFont() {
  QFont font;
  if (RegisterBundledFont()) {
    font.setFamily(FontFamily);
  } else {
    font.setStyleHint(QFont::SansSerif);
    font.setFamily("sans-serif");
  }
  font.setPixelSize(FontPixelSize);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Measured against the game font's widths of the windows' texts, with the help lines
// (which fill their fixed-width memos) no wider than there.
QFont OutlineWindowFont() {
  QFont font("FreeSans");
  font.setPixelSize(12);
  font.setStretch(89);
  return font;
}

QFont WindowFontFor(qreal ratio) {
  if (ratio == 1.0) return GameFont();
  const QFont outline = OutlineWindowFont();
  return QFontInfo(outline).family() == outline.family() ? outline : GameFont();
}

QFont WindowFont() {
  static const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  return WindowFontFor(ratio);
}
