// SPDX-License-Identifier: MIT
#include "ui/device_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool IsWholeNumber(qreal ratio) { return std::abs(ratio - std::round(ratio)) < 1e-9; }

// One device pixel's share of the logical pixels along an axis.
// Weights are whole multiples of 1 / WeightUnit, so that rounding noise in the overlaps
// cannot give two device pixels of the same phase different colours.
constexpr int64_t WeightUnit = 4096;

// The shares of a run of device pixels along one axis, flat: device pixel i takes the
// logical pixels First[i], First[i] + 1, ... with the weights Weights[Start[i]] up to
// Weights[Start[i + 1]] (in WeightUnit), indices from the picture's origin.
struct TSpans {
  std::vector<int> First;
  std::vector<size_t> Start;
  std::vector<int64_t> Weights;
};

TSpans Spans(int deviceFirst, int deviceCount, int logicalOrigin, int logicalCount, qreal ratio) {
  TSpans spans;
  spans.First.reserve(deviceCount);
  spans.Start.reserve(deviceCount + 1);
  for (int d = deviceFirst; d < deviceFirst + deviceCount; ++d) {
    const double low = d / ratio;
    const double high = (d + 1) / ratio;
    spans.Start.push_back(spans.Weights.size());
    for (int l = int(std::floor(low)); l < high; ++l) {
      spans.Weights.push_back(
          std::llround((std::min<double>(l + 1, high) - std::max<double>(l, low)) * ratio * WeightUnit));
    }
    // Pixels beyond the picture's edge repeat its last one.
    spans.First.push_back(std::clamp(int(std::floor(low)) - logicalOrigin, 0, logicalCount - 1));
  }
  spans.Start.push_back(spans.Weights.size());
  return spans;
}

// The device pixels deviceBox go to target with deviceBox's top-left at `at`, and fit there.
void BlockScaleInto(QImage& target, QPoint at, QRect deviceBox, const QImage& logical, QPoint origin,
                    int factor) {
  std::vector<int> columns(deviceBox.width());
  for (int x = 0; x < deviceBox.width(); ++x) {
    columns[x] = std::clamp((deviceBox.left() + x) / factor - origin.x(), 0, logical.width() - 1);
  }
  const size_t rowBytes = size_t(deviceBox.width()) * sizeof(QRgb);
  int madeFrom = -1;  // the logical row of the device row last made
  const QRgb* made = nullptr;
  for (int y = 0; y < deviceBox.height(); ++y) {
    const int ly = std::clamp((deviceBox.top() + y) / factor - origin.y(), 0, logical.height() - 1);
    auto* to = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
    if (ly == madeFrom) {
      std::memcpy(to, made, rowBytes);  // the rows of one block are alike
      continue;
    }
    const auto* from = reinterpret_cast<const QRgb*>(logical.constScanLine(ly));
    for (int x = 0; x < deviceBox.width(); ++x) to[x] = from[columns[x]];
    madeFrom = ly;
    made = to;
  }
}

void AreaScaleInto(QImage& target, QPoint at, QRect deviceBox, const QImage& logical, QPoint origin,
                   qreal ratio) {
  const TSpans columns = Spans(deviceBox.left(), deviceBox.width(), origin.x(), logical.width(), ratio);
  const TSpans rows = Spans(deviceBox.top(), deviceBox.height(), origin.y(), logical.height(), ratio);
  for (int y = 0; y < deviceBox.height(); ++y) {
    auto* to = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
    for (int x = 0; x < deviceBox.width(); ++x) {
      int64_t red = 0, green = 0, blue = 0, total = 0;
      for (size_t j = rows.Start[y]; j < rows.Start[y + 1]; ++j) {
        const int ly = std::min<int>(rows.First[y] + int(j - rows.Start[y]), logical.height() - 1);
        const auto* line = reinterpret_cast<const QRgb*>(logical.constScanLine(ly));
        for (size_t i = columns.Start[x]; i < columns.Start[x + 1]; ++i) {
          const QRgb pixel =
              line[std::min<int>(columns.First[x] + int(i - columns.Start[x]), logical.width() - 1)];
          const int64_t weight = rows.Weights[j] * columns.Weights[i];
          red += weight * qRed(pixel), green += weight * qGreen(pixel), blue += weight * qBlue(pixel);
          total += weight;
        }
      }
      if (total == 0) {
        total = 1;
      }
      to[x] = qRgb(int((red + total / 2) / total), int((green + total / 2) / total),
                   int((blue + total / 2) / total));
    }
  }
}

}  // namespace

QRect DeviceCover(QRect logicalBox, qreal ratio) {
  const int left = int(std::floor(logicalBox.left() * ratio));
  const int top = int(std::floor(logicalBox.top() * ratio));
  const int right = int(std::ceil((logicalBox.left() + logicalBox.width()) * ratio));
  const int bottom = int(std::ceil((logicalBox.top() + logicalBox.height()) * ratio));
  return QRect(left, top, right - left, bottom - top);
}

QRect ScalingSource(QRect logicalBox, qreal ratio) {
  return IsWholeNumber(ratio) ? logicalBox : logicalBox.adjusted(-1, -1, 1, 1);
}

namespace {

void Scale(QImage& target, QPoint at, QRect deviceBox, const QImage& logical, QPoint logicalOrigin,
           qreal ratio) {
  const QImage source = logical.convertToFormat(QImage::Format_RGB32);  // shares an RGB32 picture
  if (IsWholeNumber(ratio)) {
    BlockScaleInto(target, at, deviceBox, source, logicalOrigin, int(std::round(ratio)));
  } else {
    AreaScaleInto(target, at, deviceBox, source, logicalOrigin, ratio);
  }
}

}  // namespace

void ScaleInto(QImage& target, QRect deviceBox, const QImage& logical, QPoint logicalOrigin, qreal ratio) {
  deviceBox &= target.rect();
  if (logical.isNull() || deviceBox.isEmpty() || ratio <= 0) {
    return;
  }
  Scale(target, deviceBox.topLeft(), deviceBox, logical, logicalOrigin, ratio);
}

QImage ScaledToDevice(const QImage& logical, QPoint logicalOrigin, QRect deviceBox, qreal ratio) {
  if (logical.isNull() || deviceBox.isEmpty() || ratio <= 0) {
    return QImage();
  }
  QImage device(deviceBox.size(), QImage::Format_RGB32);
  Scale(device, QPoint(0, 0), deviceBox, logical, logicalOrigin, ratio);
  return device;
}
