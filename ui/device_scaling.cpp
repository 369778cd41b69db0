// SPDX-License-Identifier: MIT
#include "ui/device_scaling.h"

#include <algorithm>
#include <array>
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

// Sum of weights of each device pixel of spans.
std::vector<int64_t> Totals(const TSpans& spans) {
  std::vector<int64_t> totals(spans.First.size());
  for (size_t d = 0; d < totals.size(); ++d) {
    for (size_t i = spans.Start[d]; i < spans.Start[d + 1]; ++i) {
      totals[d] += spans.Weights[i];
    }
  }
  return totals;
}

std::vector<double> Inverses(const std::vector<int64_t>& totals) {
  std::vector<double> inverses(totals.size());
  for (size_t i = 0; i < totals.size(); ++i) {
    inverses[i] = totals[i] > 0 ? 1.0 / double(totals[i]) : 1.0;
  }
  return inverses;
}

// numerator / total rounded down, where inverse is 1 / total as the product of the two
// axes' inverses: the integer quotient by a multiplication instead of a division. The
// quotient is below 256 and total below 2^25 (each axis's weights add up to about
// WeightUnit), so the product is within 2^-43 of the exact quotient, while a quotient that
// is not whole lies at least 1 / total > 2^-25 below the next integer: adding 2^-30 lifts
// a whole quotient that came out a hair low, and nothing else, to its value.
int RoundedQuotient(int64_t numerator, double inverse) { return int(double(numerator) * inverse + 0x1p-30); }

// The weighted sums of one logical row across every device column, red, green and blue
// apart: a device pixel's sum over its rows and columns is the sum over its rows of these,
// so each logical row is weighed across once, not once for every device row it reaches.
class TRowSums {
 public:
  TRowSums(const QImage& logical, const TSpans& columns) : Logical(logical), Columns(columns) {}

  const int64_t* Of(int logicalRow) {
    for (TRow& row : Rows) {
      if (row.Index == logicalRow) {
        return row.Sums.data();
      }
    }
    TRow& row = Rows[Next++ % Rows.size()];
    row.Index = logicalRow;
    row.Sums.assign(3 * Columns.First.size(), 0);
    const auto* line = reinterpret_cast<const QRgb*>(Logical.constScanLine(logicalRow));
    const int last = Logical.width() - 1;
    for (size_t x = 0; x < Columns.First.size(); ++x) {
      int64_t red = 0, green = 0, blue = 0;
      for (size_t i = Columns.Start[x]; i < Columns.Start[x + 1]; ++i) {
        const QRgb pixel = line[std::min<int>(Columns.First[x] + int(i - Columns.Start[x]), last)];
        red += Columns.Weights[i] * qRed(pixel), green += Columns.Weights[i] * qGreen(pixel);
        blue += Columns.Weights[i] * qBlue(pixel);
      }
      row.Sums[3 * x] = red, row.Sums[3 * x + 1] = green, row.Sums[3 * x + 2] = blue;
    }
    return row.Sums.data();
  }

 private:
  struct TRow {
    int Index = -1;
    std::vector<int64_t> Sums;
  };
  const QImage& Logical;
  const TSpans& Columns;
  // Device rows go down in order and each takes from at most a few logical rows.
  std::array<TRow, 4> Rows;
  size_t Next = 0;
};

// The shares of spans when none takes from more than two logical pixels (always so at a
// ratio of 1 or more, where a device pixel is at most one logical pixel wide): for each
// device pixel the two pixels' indices, clamped to the picture, and their weights, the
// second 0 where there is one only.
struct TPairs {
  std::vector<int> First, Second;
  std::vector<int32_t> FirstWeight, SecondWeight;
  std::vector<int64_t> Total;
  std::vector<double> Inverse;
};

bool MakePairs(const TSpans& spans, int logicalCount, TPairs& pairs) {
  const size_t count = spans.First.size();
  pairs.First.resize(count), pairs.Second.resize(count);
  pairs.FirstWeight.assign(count, 0), pairs.SecondWeight.assign(count, 0);
  for (size_t d = 0; d < count; ++d) {
    const size_t shares = spans.Start[d + 1] - spans.Start[d];
    for (size_t i = 2; i < shares; ++i) {
      if (spans.Weights[spans.Start[d] + i] != 0) {
        return false;
      }
    }
    pairs.First[d] = spans.First[d];
    pairs.Second[d] = std::min(spans.First[d] + 1, logicalCount - 1);
    pairs.FirstWeight[d] = shares > 0 ? int32_t(spans.Weights[spans.Start[d]]) : 0;
    pairs.SecondWeight[d] = shares > 1 ? int32_t(spans.Weights[spans.Start[d] + 1]) : 0;
  }
  pairs.Total = Totals(spans);
  pairs.Inverse = Inverses(pairs.Total);
  return true;
}

// The weighted sums of logical rows across every device column, in red, green and blue
// apart, for the two-share case: a device pixel's sum over its rows and columns is the sum
// over its rows of these, so each logical row is weighed across once, not once for every
// device row it reaches. Each sum is below 2^21 (weights about 4096, channels below 256).
class TPairRowSums {
 public:
  TPairRowSums(const QImage& logical, const TPairs& columns) : Logical(logical), Columns(columns) {
    for (TRow& row : Rows) {
      for (std::vector<int32_t>& channel : row.Sums) {
        channel.resize(columns.First.size());
      }
    }
  }

  const std::array<std::vector<int32_t>, 3>& Of(int logicalRow) {
    for (const TRow& row : Rows) {
      if (row.Index == logicalRow) {
        return row.Sums;
      }
    }
    TRow& row = Rows[Next++ % Rows.size()];
    row.Index = logicalRow;
    const auto* line = reinterpret_cast<const QRgb*>(Logical.constScanLine(logicalRow));
    for (size_t x = 0; x < Columns.First.size(); ++x) {
      const QRgb first = line[Columns.First[x]], second = line[Columns.Second[x]];
      const int32_t a = Columns.FirstWeight[x], b = Columns.SecondWeight[x];
      row.Sums[0][x] = a * qRed(first) + b * qRed(second);
      row.Sums[1][x] = a * qGreen(first) + b * qGreen(second);
      row.Sums[2][x] = a * qBlue(first) + b * qBlue(second);
    }
    return row.Sums;
  }

 private:
  struct TRow {
    int Index = -1;
    std::array<std::vector<int32_t>, 3> Sums;
  };
  const QImage& Logical;
  const TPairs& Columns;
  // Device rows go down in order and each takes from at most two logical rows.
  std::array<TRow, 3> Rows;
  size_t Next = 0;
};

// For one row's total weight, each device column's half total (the rounding) and inverse
// total. Rows of one phase share their total, so a few of these serve a whole picture.
class TColumnTerms {
 public:
  explicit TColumnTerms(const TPairs& columns) : Columns(columns) {}

  struct TTerms {
    int64_t RowTotal = -1;
    double RowInverse = 0;
    std::vector<double> Half, Inverse;
  };

  const TTerms& For(int64_t rowTotal, double rowInverse) {
    for (const TTerms& terms : Cache) {
      if (terms.RowTotal == rowTotal) {
        return terms;
      }
    }
    TTerms& terms = Cache[Next++ % Cache.size()];
    terms.RowTotal = rowTotal;
    terms.Half.resize(Columns.Total.size());
    terms.Inverse.resize(Columns.Total.size());
    for (size_t x = 0; x < Columns.Total.size(); ++x) {
      terms.Half[x] = double(std::max<int64_t>(rowTotal * Columns.Total[x], 1) / 2);
      terms.Inverse[x] = rowInverse * Columns.Inverse[x];
    }
    return terms;
  }

 private:
  const TPairs& Columns;
  std::array<TTerms, 4> Cache;
  size_t Next = 0;
};

// Every device pixel from at most two logical pixels each way. The sums are exact in
// double precision (below 2^33), and the quotient is taken as RoundedQuotient takes it.
void PairAreaScaleInto(QImage& target, QPoint at, QRect deviceBox, const QImage& logical,
                       const TPairs& columns, const TPairs& rows) {
  TPairRowSums rowSums(logical, columns);
  TColumnTerms columnTerms(columns);
  const int width = deviceBox.width();
  std::array<std::vector<int32_t>, 3> levels;
  for (std::vector<int32_t>& level : levels) {
    level.resize(width);
  }
  for (int y = 0; y < deviceBox.height(); ++y) {
    const auto& upper = rowSums.Of(rows.First[y]);
    const auto& lower = rowSums.Of(rows.Second[y]);
    const double a = rows.FirstWeight[y], b = rows.SecondWeight[y];
    const TColumnTerms::TTerms& terms = columnTerms.For(rows.Total[y], rows.Inverse[y]);
    for (int c = 0; c < 3; ++c) {
      const int32_t* u = upper[c].data();
      const int32_t* l = lower[c].data();
      int32_t* level = levels[c].data();
      for (int x = 0; x < width; ++x) {
        level[x] = int32_t((a * u[x] + b * l[x] + terms.Half[x]) * terms.Inverse[x] + 0x1p-30);
      }
    }
    auto* to = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
    for (int x = 0; x < width; ++x) {
      to[x] = qRgb(levels[0][x], levels[1][x], levels[2][x]);
    }
  }
}

void AreaScaleInto(QImage& target, QPoint at, QRect deviceBox, const QImage& logical, QPoint origin,
                   qreal ratio) {
  const TSpans columns = Spans(deviceBox.left(), deviceBox.width(), origin.x(), logical.width(), ratio);
  const TSpans rows = Spans(deviceBox.top(), deviceBox.height(), origin.y(), logical.height(), ratio);
  TPairs columnPairs, rowPairs;
  if (MakePairs(columns, logical.width(), columnPairs) && MakePairs(rows, logical.height(), rowPairs)) {
    return PairAreaScaleInto(target, at, deviceBox, logical, columnPairs, rowPairs);
  }
  // A ratio below 1: a device pixel spans several logical pixels.
  const std::vector<int64_t> columnTotals = Totals(columns), rowTotals = Totals(rows);
  const std::vector<double> inverseColumns = Inverses(columnTotals), inverseRows = Inverses(rowTotals);
  TRowSums rowSums(logical, columns);
  std::vector<const int64_t*> sums;
  for (int y = 0; y < deviceBox.height(); ++y) {
    sums.clear();
    for (size_t j = rows.Start[y]; j < rows.Start[y + 1]; ++j) {
      sums.push_back(rowSums.Of(std::min<int>(rows.First[y] + int(j - rows.Start[y]), logical.height() - 1)));
    }
    auto* to = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
    for (int x = 0; x < deviceBox.width(); ++x) {
      int64_t red = 0, green = 0, blue = 0;
      for (size_t j = 0; j < sums.size(); ++j) {
        const int64_t weight = rows.Weights[rows.Start[y] + j];
        red += weight * sums[j][3 * x], green += weight * sums[j][3 * x + 1],
            blue += weight * sums[j][3 * x + 2];
      }
      const int64_t total = std::max<int64_t>(rowTotals[y] * columnTotals[x], 1);
      const int64_t half = total / 2;
      const double inverse = inverseRows[y] * inverseColumns[x];
      to[x] = qRgb(RoundedQuotient(red + half, inverse), RoundedQuotient(green + half, inverse),
                   RoundedQuotient(blue + half, inverse));
    }
  }
}

}  // namespace

bool ScalesInBlocks(qreal ratio) { return IsWholeNumber(ratio); }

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
