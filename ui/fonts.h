// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>
#include <span>

// The game's window font: "MS Sans Serif" at a pixel height of 11. Debian ships it with
// fonts-wine outside fontconfig's folders, so it is registered with Qt on first use.
// When the file is absent the font falls back to the system's sans-serif at the same
// pixel size, so text stays readable (the layout adapts to measured text sizes).
// The game's own pictures draw and measure their text in it at every ratio, so what
// the rules measure (a name's width, a letter's size) is the same on every screen.
QFont GameFont();

// Whether the bundled "MS Sans Serif" was found and registered.
bool GameFontIsBundled();

// An outline face standing in for the game font where the screen's device pixel ratio
// is not 1: the game font has bitmap strikes only, which Qt draws at their 1x size.
// Size and stretch are chosen so that the windows' texts measure as in the game font.
struct TOutlineFace {
  QString Family;
  QString File;  // registered with Qt when not empty; fontconfig finds the others
  int PixelSize = 0;
  int Stretch = 100;
};

// The faces in order of preference (FreeSans from fonts-freefont-ttf, then Wine's Tahoma).
std::span<const TOutlineFace> OutlineFaces();

// The widgets' font at device pixel ratio `ratio`: GameFont() at 1, otherwise the first
// outline face that is installed (GameFont() where none is).
QFont WindowFontFor(qreal ratio);

// WindowFontFor the application's device pixel ratio when first asked, the same after:
// the widgets are laid out once, for the screen the game starts on.
QFont WindowFont();
