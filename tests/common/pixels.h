// SPDX-License-Identifier: MIT
#pragma once

// Counting a window's pixels, for the tests that check what a widget paints.

#include <QColor>
#include <QImage>
#include <QRect>

// Pixels of the given colour inside a rectangle of an image.
inline int CountPixels(const QImage& image, QRect area, const QColor& colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}
