// SPDX-License-Identifier: MIT
#include "ui/picture_painting.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {

// Device rows scaled at a time: at 1.75 a whole window's rows would be 7 x 7 times its
// logical picture before they are brought down again.
constexpr int BandRows = 32;

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

// picture's pixels in box; where box reaches beyond the picture, the nearest edge pixel
// repeated (box and the picture overlap).
QImage CopyWithEdges(const QImage& picture, const QRect& box) {
  if (picture.rect().contains(box)) return picture.copy(box);
  QImage copy(box.size(), QImage::Format_RGB32);
  for (int y = 0; y < box.height(); ++y) {
    const int row = std::clamp(box.top() + y, 0, picture.height() - 1);
    for (int x = 0; x < box.width(); ++x) {
      copy.setPixel(x, y, picture.pixel(std::clamp(box.left() + x, 0, picture.width() - 1), row));
    }
  }
  return copy;
}

// The device pixels `device` of a picture whose top-left pixel lies at device position
// pictureAt / f.Down, scaled by f.Up / f.Down: each logical pixel made f.Up x f.Up by
// repetition, then each device pixel the mean of its f.Down x f.Down of those (Qt's
// smooth scaling brings an image down by averaging the pixels each target pixel covers).
QImage AreaMean(const QImage& picture, QPoint pictureAt, const QRect& device, TRatioFraction f) {
  const QRect fine(device.topLeft() * f.Down - pictureAt, device.size() * f.Down);
  const QRect source(QPoint(FloorDiv(fine.left(), f.Up), FloorDiv(fine.top(), f.Up)),
                     QPoint(CeilDiv(fine.right() + 1, f.Up) - 1, CeilDiv(fine.bottom() + 1, f.Up) - 1));
  const QImage logical = CopyWithEdges(picture, source);
  const QImage repeated =
      logical.scaled(logical.size() * f.Up, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const QImage part = repeated.copy(fine.translated(-source.topLeft() * f.Up));
  return part.scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

TRatioFraction RatioAsFraction(qreal ratio) {
  constexpr int LargestDown = 8;
  for (int down = 1; down <= LargestDown; ++down) {
    const qreal up = ratio * down;
    if (std::abs(up - std::round(up)) < 1e-6) return {std::max(1, int(std::lround(up))), down};
  }
  return {std::max(1, int(std::lround(ratio * LargestDown))), LargestDown};
}

void DrawLogicalPicture(QPainter& painter, const QImage& picture, QPoint at, const QRect& area) {
  const QRect shown = area & QRect(at, picture.size());
  if (shown.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The painter's own scale, not its widget's ratio: a widget rendered into an image (grab)
  // paints at the image's.
  const QTransform toDevice = painter.deviceTransform();
  const TRatioFraction f = RatioAsFraction(toDevice.m11());
  if (f.Down == 1) {
    // Drawn through the painter's scale unsmoothed, each logical pixel is an exact block.
    painter.drawImage(shown, picture, shown.translated(-at));
  } else {
    const qreal ratio = qreal(f.Up) / f.Down;
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const QPoint pictureAt(qRound(origin.x() * f.Down) + at.x() * f.Up,
                           qRound(origin.y() * f.Down) + at.y() * f.Up);
    const QRect device = toDevice.mapRect(QRectF(shown)).toAlignedRect();
    for (int y = device.top(); y <= device.bottom(); y += BandRows) {
      const QRect band(device.left(), y, device.width(), std::min(BandRows, device.bottom() + 1 - y));
      QImage pixels = AreaMean(picture, pictureAt, band, f);
      pixels.setDevicePixelRatio(ratio);
      painter.drawImage(QRectF((QPointF(band.topLeft()) - origin) / ratio, QSizeF(band.size()) / ratio),
                        pixels);
    }
  }
  painter.restore();
}

TLogicalPicture::TLogicalPicture(QWidget* parent) : QLabel(parent) {}

void TLogicalPicture::paintEvent(QPaintEvent* event) {
  const QPixmap picture = pixmap();
  if (picture.isNull()) return QLabel::paintEvent(event);
  if (picture.cacheKey() != ShownKey) {
    Shown = picture.toImage().convertToFormat(QImage::Format_RGB32);
    ShownKey = picture.cacheKey();
  }
  QPainter painter(this);
  drawFrame(&painter);
  for (const QRect& rect : event->region()) {
    DrawLogicalPicture(painter, Shown, contentsRect().topLeft(), rect);
  }
}
