// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Makes assistive tools see a top-level plain QWidget as a frame, the role of an
// application's main window, named by its accessible name. Qt gives a plain QWidget the
// role of a client area, which AT-SPI shows as a filler. Call it from the window's
// constructor, before the window is shown.
void ExposeAsFrame(QWidget* window);

// From now on the window's accessible description is what `describe` returns whenever
// an assistive tool asks for it, and a change of it is told only by TellDescription.
// A screen reader speaks every description change told of the window that holds the
// focus, in full: a text that follows every key is better read when asked.
// window is a frame (passed to ExposeAsFrame) or a dialog; call it from the window's
// constructor, before the window is shown.
void DescribeOnDemand(QWidget* window, std::function<QString()> describe);
// Tells assistive tools that the window's description is now what its `describe` says.
void TellDescription(QWidget* window);
