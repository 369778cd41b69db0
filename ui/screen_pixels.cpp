// SPDX-License-Identifier: MIT
#include "ui/screen_pixels.h"

#include <QPaintDevice>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "ui/device_scaling.h"

QImage* WritableImage(QPaintDevice* device) {
  if (device == nullptr || device->devType() != QInternal::Image) {
    return nullptr;
  }
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  const bool fourBytes = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                         format == QImage::Format_ARGB32_Premultiplied;
  return fourBytes ? image : nullptr;
}

void WriteScaled(QPaintDevice* device, const QRect& deviceBox, const QImage& logical, QPoint origin,
                 qreal ratio) {
  if (QImage* target = WritableImage(device)) {
    ScaleInto(*target, deviceBox, logical, origin, ratio);
  } else if (device != nullptr) {
    QPainter painter(device);
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const QRect& band : Rows(deviceBox, BandRows)) {
      painter.setClipRect(band);
      painter.drawImage(band.topLeft(), ScaledToDevice(logical, origin, band, ratio));
    }
  }
}

TDevicePainter::TDevicePainter(QWidget& widget, QPoint offsetInWindow, qreal ratio) : Painter(&widget) {
  const QPointF origin = Painter.deviceTransform().map(QPointF(0, 0));
  WindowOrigin = (origin - QPointF(offsetInWindow) * ratio).toPoint();
  Painter.setWorldTransform(QTransform(1 / ratio, 0, 0, 1 / ratio, -origin.x() / ratio, -origin.y() / ratio));
}

// One rectangle as the clip, so that the raster engine blends on this thread: with the
// paint's region as the clip it hands large images to a pool of worker threads.
void TDevicePainter::Draw(const QRect& deviceBox, QImage pixels) {
  pixels.setDevicePixelRatio(1);  // they are device pixels already
  const QRect box = deviceBox.translated(WindowOrigin);
  Painter.setClipRect(box);
  Painter.drawImage(box.topLeft(), pixels);
}

std::vector<QRect> Clusters(const QRegion& region) {
  constexpr int64_t Slack = 256;  // pixels a merge may add
  const auto area = [](const QRect& r) { return int64_t(r.width()) * r.height(); };
  std::vector<QRect> rects(region.begin(), region.end());
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const QRect both = rects[i] | rects[j];
        if (area(both) <= area(rects[i]) + area(rects[j]) + Slack) {
          rects[i] = both;
          rects.erase(rects.begin() + long(j));
          merged = true;
        }
      }
    }
  }
  return rects;
}

std::vector<QRect> Rows(const QRect& box, int rows) {
  std::vector<QRect> pieces;
  for (int top = box.top(); top <= box.bottom(); top += rows) {
    pieces.emplace_back(box.left(), top, box.width(), std::min(rows, box.bottom() + 1 - top));
  }
  return pieces;
}
