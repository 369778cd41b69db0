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
// Until the next TellDescription, assistive tools read the description as it is now,
// whatever `describe` says meanwhile: what a screen reader reads before a change is told
// must be the text before it, or the told change is no news to it and goes unspoken.
void HoldDescription(QWidget* window);
// Tells assistive tools that the window's description is now what its `describe` says
// (and ends a HoldDescription).
void TellDescription(QWidget* window);
