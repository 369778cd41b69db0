// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The About message's text: the banner, the credit line and the contact line,
// separated by CR LF.
QString AboutText();

// The About message as a screen reader says it: the credit and the contact line, without
// the banner and its rules of equals signs, each line a sentence.
QString AboutSpokenText();

// Shows the About message as a modal message box captioned "VORTELL" with an "OK"
// button; returns when it is closed.
void ShowAbout(QWidget* parent);
