// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

constexpr const char* kFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* kFamily = "MS Sans Serif";
constexpr int kPixelSize = 11;

bool RegisterBundledFont() {
  static const bool registered = [] {
    const int id = QFontDatabase::addApplicationFont(kFontFile);
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kFamily);
  }();
  return registered;
}

}  // namespace

bool GameFontIsBundled() { return RegisterBundledFont(); }

QFont GameFont() {
  QFont font;
  if (RegisterBundledFont()) {
    font.setFamily(kFamily);
  } else {
    font.setStyleHint(QFont::SansSerif);
    font.setFamily("sans-serif");
  }
  font.setPixelSize(kPixelSize);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}
