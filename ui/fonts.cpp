// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace {

// Picks fonts by device pixel ratio: the 11-pixel game font at exactly 1, otherwise the first
// entry of Faces that resolves under its own name, with the game font as the last resort. Font
// files are registered on demand, before a QFont naming their family is built.
constexpr const char* FontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* FontFamily = "MS Sans Serif";
constexpr int FontPixelSize = 11;

// Measured against the game font's widths of the windows' texts, with the help lines
// (which fill their fixed-width memos) no wider than there.
const TOutlineFace Faces[] = {
    {"FreeSans", {}, 12, 89},
    {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf", 12, 85},
};

bool RegisterBundledFont() {
  static const bool registered = [] {
    const int id = QFontDatabase::addApplicationFont(FontFile);
    // A negative id means the file did not load; the family is checked too because GameFont
    // selects it by name.
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(FontFamily);
  }();
  return registered;
}

QFont OutlineFont(const TOutlineFace& face) {
  if (!face.File.isEmpty()) QFontDatabase::addApplicationFont(face.File);
  QFont font(face.Family);
  font.setPixelSize(face.PixelSize);
  font.setStretch(face.Stretch);
  return font;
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

std::span<const TOutlineFace> OutlineFaces() { return Faces; }

QFont WindowFontFor(qreal ratio) {
  if (ratio == 1.0) return GameFont();
  for (const TOutlineFace& face : Faces) {
    const QFont font = OutlineFont(face);
    // Qt silently substitutes another font for a missing family, so the family really matched
    // decides.
    if (QFontInfo(font).family() == face.Family) return font;
  }
  return GameFont();
}

QFont WindowFont() {
  // Fixed by the first call; one made before the application object exists keeps 1.0 for good.
  static const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  return WindowFontFor(ratio);
}
