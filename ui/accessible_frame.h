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

// From now on the frame's accessible description is what `describe` returns whenever an
// assistive tool asks for it, and a change of it is told only by TellFrameDescription.
// A screen reader speaks every description change told of the window that holds the
// focus, in full: a text that follows every key is better read when asked.
// window must have been passed to ExposeAsFrame.
void DescribeFrameOnDemand(QWidget* window, std::function<QString()> describe);
// Tells assistive tools that the frame's description is now what its `describe` says.
void TellFrameDescription(QWidget* window);
