// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The folders of the installed game and of its documentation, relative to the install
// prefix, as the build was configured: "bin" or "games", "share/doc/vortell".
QString InstalledGameDir();
QString InstalledDocDir();

// Where a game whose executable lies in gameFolder finds its documentation: the manual
// page and the README of the installed tree when gameFolder is the installed game's
// folder and that README is there, as it is or compressed ("See man 6 vortell and
// /usr/share/doc/vortell/README.md.gz"), else the README of the source tree the game
// was built in.
QString DocumentationPlace(const QString& gameFolder);

// The About message's text: the banner, the credit line and the contact line (eight
// spaces and the documentation's place for a game in gameFolder, by default the running
// game's), separated by CR LF.
QString AboutText(const QString& gameFolder);
QString AboutText();

// The About message as a screen reader says it: the credit and the contact line, without
// the banner and its rules of equals signs, each line a sentence.
QString AboutSpokenText();

// Shows the About message as a modal message box captioned "VORTELL" with an "OK"
// button; returns when it is closed.
void ShowAbout(QWidget* parent);
