// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The game's window font: "MS Sans Serif" at a pixel height of 11. Debian ships it with
// fonts-wine outside fontconfig's folders, so it is registered with Qt on first use.
// When the file is absent the font falls back to the system's sans-serif at the same
// pixel size, so text stays readable (the layout adapts to measured text sizes).
// The game's own pictures draw and measure their text in it at every ratio, so what
// the rules measure (a name's width, a letter's size) is the same on every screen.
QFont GameFont();

// Whether the bundled "MS Sans Serif" was found and registered.
bool GameFontIsBundled();

// The outline face standing in for the game font where the screen's device pixel ratio is
// not 1 (the game font has bitmap strikes only, which Qt draws at their 1x size): FreeSans
// from fonts-freefont-ttf, sized and stretched so that the windows' texts measure as in
// the game font.
QFont OutlineWindowFont();

// The widgets' font at device pixel ratio `ratio`: GameFont() at 1, otherwise
// OutlineWindowFont() where it is installed (GameFont() where it is not).
QFont WindowFontFor(qreal ratio);

// WindowFontFor the application's device pixel ratio when first asked, the same after:
// the widgets are laid out once, for the screen the game starts on.
QFont WindowFont();
