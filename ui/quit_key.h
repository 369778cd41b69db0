// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Makes Ctrl+Q, pressed in any window of the program, end it as the main window's close
// box does. Modal windows open over it are closed first, the topmost first, each as its
// own close box closes it (a dialog's close box rejects it, the highscores window's saves
// the name typed); one that refuses to close keeps the program running. Ctrl+Q with any
// other modifier is left to the windows.
void CloseOnQuitKey(QWidget& mainWindow);
