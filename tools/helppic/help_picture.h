// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The help dialog's illustration: one 3 x 3 x 3 example maze drawn three times as a
// stack of three slices each: X-Z slices at the top, X-Y slices at the bottom left
// (with the axes X, Y and Z labelled), Y-Z slices at the bottom right. Cells on the
// ways are light gray, the rest dark gray; one red route with arrowheads runs from
// the corner (1, 1, 1) to the opposite corner, from slice to slice.
constexpr int HelpPictureWidth = 260;
constexpr int HelpPictureHeight = 230;

QImage DrawHelpPicture();
