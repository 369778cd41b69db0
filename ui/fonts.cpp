// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// Loads the font file on first use and remembers the result, by which GameFont chooses between
// that family and a generic sans-serif.
constexpr const char* FontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* FontFamily = "MS Sans Serif";
constexpr int FontPixelSize = 11;

bool RegisterBundledFont() {
  // Tried once per process, failure included: a file that appears later goes unnoticed.
  static const bool registered = [] {
    const int id = QFontDatabase::addApplicationFont(FontFile);
    // A failed load gives id -1; a file without this family counts as failed too.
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
