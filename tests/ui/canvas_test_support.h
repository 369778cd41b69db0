// SPDX-License-Identifier: MIT
#pragma once

// Helpers for pixel tests: images in logical pixels at a given device pixel ratio, read back
// one logical pixel at a time, and ASCII pictures of an area so a failure shows the shape.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QtMath>
#include <map>
#include <optional>
#include <string>

#include "ui/canvas.h"

namespace canvas_test {

inline const QRgb BlackRgb = qRgb(0, 0, 0);
inline const QRgb WhiteRgb = qRgb(255, 255, 255);
inline const QRgb GrayRgb = qRgb(128, 128, 128);
inline const QRgb SilverRgb = qRgb(192, 192, 192);
inline const QRgb RedRgb = qRgb(255, 0, 0);
inline const QRgb YellowRgb = qRgb(255, 255, 0);
inline const QRgb LimeRgb = qRgb(0, 255, 0);

inline QImage MakeImage(QSize logical, qreal ratio, QRgb background = BlackRgb) {
  QImage image(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(background);
  return image;
}

// The colour of logical pixel (x, y), or nothing when its device pixels differ (a shape
// rasterised across logical pixel borders) or it lies outside the image.
inline std::optional<QRgb> LogicalPixel(const QImage& image, int x, int y) {
  const int ratio = qRound(image.devicePixelRatio());
  if (x < 0 || y < 0 || (x + 1) * ratio > image.width() || (y + 1) * ratio > image.height()) return {};
  const QRgb colour = image.pixel(x * ratio, y * ratio) | 0xff000000u;
  for (int dy = 0; dy < ratio; ++dy) {
    for (int dx = 0; dx < ratio; ++dx) {
      if ((image.pixel(x * ratio + dx, y * ratio + dy) | 0xff000000u) != colour) return {};
    }
  }
  return colour;
}

// One character per logical pixel: '.' black, 'w' white, 'g' gray, 's' silver, 'R' red,
// 'y' yellow, 'L' lime, '?' any other colour, '!' a pixel whose device pixels differ.
inline std::string Picture(const QImage& image, const QRect& area) {
  static const std::map<QRgb, char> names = {{BlackRgb, '.'},  {WhiteRgb, 'w'}, {GrayRgb, 'g'},
                                             {SilverRgb, 's'}, {RedRgb, 'R'},   {YellowRgb, 'y'},
                                             {LimeRgb, 'L'}};
  std::string text = "\n";
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const auto colour = LogicalPixel(image, x, y);
      const auto name = colour ? names.find(*colour) : names.end();
      text += !colour ? '!' : name == names.end() ? '?' : name->second;
    }
    text += '\n';
  }
  return text;
}

inline bool Is(const QImage& image, int x, int y, QRgb colour) { return LogicalPixel(image, x, y) == colour; }

}  // namespace canvas_test
