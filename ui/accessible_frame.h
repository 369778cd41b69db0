// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Makes assistive tools see a top-level plain QWidget as a frame, the role of an
// application's main window, named by its accessible name. Qt gives a plain QWidget the
// role of a client area, which AT-SPI shows as a filler. Call it from the window's
// constructor, before the window is shown.
void ExposeAsFrame(QWidget* window);
