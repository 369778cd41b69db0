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

// Stretches the one-pixel-wide or -high source of image over target, unsmoothed.
void Stretch(QPainter& painter, const QRect& target, const QImage& image, const QRect& source) {
  if (!target.isEmpty()) painter.drawImage(target, image, source);
}

// picture's pixels in box; where box reaches beyond the picture, the nearest edge pixel
// repeated (box and the picture overlap).
QImage CopyWithEdges(const QImage& picture, const QRect& box) {
  const QRect inside = box & picture.rect();
  if (inside == box) return picture.copy(box);
  const QImage part = picture.copy(inside).convertToFormat(QImage::Format_RGB32);
  const int left = inside.left() - box.left();
  const int right = box.right() - inside.right();
  QImage rows(box.width(), inside.height(), QImage::Format_RGB32);
  {
    QPainter painter(&rows);
    painter.drawImage(left, 0, part);
    Stretch(painter, QRect(0, 0, left, part.height()), part, QRect(0, 0, 1, part.height()));
    Stretch(painter, QRect(left + part.width(), 0, right, part.height()), part,
            QRect(part.width() - 1, 0, 1, part.height()));
  }
  const int top = inside.top() - box.top();
  const int bottom = box.bottom() - inside.bottom();
  QImage copy(box.size(), QImage::Format_RGB32);
  QPainter painter(&copy);
  painter.drawImage(0, top, rows);
  Stretch(painter, QRect(0, 0, rows.width(), top), rows, QRect(0, 0, rows.width(), 1));
  Stretch(painter, QRect(0, top + rows.height(), rows.width(), bottom), rows,
          QRect(0, rows.height() - 1, rows.width(), 1));
  return copy;
}

// The device pixels `device` (device coordinates of the painter's target) of picture at
// `at`, scaled by up / down: each logical pixel made up x up by repetition, then each
// device pixel the mean of its down x down of those (Qt's smooth scaling brings an image
// down by averaging the pixels each target pixel covers).
QImage AreaMean(const QImage& picture, QPoint at, const QRect& device, TRatioFraction f) {
  const QRect fine(device.left() * f.Down - at.x() * f.Up, device.top() * f.Down - at.y() * f.Up,
                   device.width() * f.Down, device.height() * f.Down);
  const QRect source(QPoint(FloorDiv(fine.left(), f.Up), FloorDiv(fine.top(), f.Up)),
                     QPoint(CeilDiv(fine.right() + 1, f.Up) - 1, CeilDiv(fine.bottom() + 1, f.Up) - 1));
  const QImage logical = CopyWithEdges(picture, source);
  const QImage repeated = logical.scaled(logical.size() * f.Up, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const QImage part = repeated.copy(fine.translated(-source.topLeft() * f.Up));
  if (f.Down == 1) return part;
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
  const TRatioFraction f = RatioAsFraction(painter.device()->devicePixelRatioF());
  if (f.Down == 1) {
    // Drawn through the painter's scale unsmoothed, each logical pixel is an exact block.
    painter.drawImage(shown, picture, shown.translated(-at));
  } else {
    const qreal ratio = qreal(f.Up) / f.Down;
    const int left = FloorDiv(shown.left() * f.Up, f.Down);
    const int right = CeilDiv((shown.right() + 1) * f.Up, f.Down);
    const int top = FloorDiv(shown.top() * f.Up, f.Down);
    const int bottom = CeilDiv((shown.bottom() + 1) * f.Up, f.Down);
    for (int y = top; y < bottom; y += BandRows) {
      const QRect band(left, y, right - left, std::min(BandRows, bottom - y));
      QImage pixels = AreaMean(picture, at, band, f);
      pixels.setDevicePixelRatio(ratio);
      painter.drawImage(QRectF(band.left() / ratio, band.top() / ratio, band.width() / ratio, band.height() / ratio),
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
  for (const QRect& rect : event->region()) DrawLogicalPicture(painter, Shown, contentsRect().topLeft(), rect);
}
