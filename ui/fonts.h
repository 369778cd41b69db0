// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The game's window font: "MS Sans Serif" at a pixel height of 11. Debian ships it with
// fonts-wine outside fontconfig's folders, so it is registered with Qt on first use.
// When the file is absent the font falls back to the system's sans-serif at the same
// pixel size, so text stays readable (the layout adapts to measured text sizes).
QFont GameFont();

// Whether the bundled "MS Sans Serif" was found and registered.
bool GameFontIsBundled();
