// SPDX-License-Identifier: MIT
// Pictures of logical pixels put on screens of other device pixel ratios: blocks at whole
// ratios, area-weighted means at fractional ones, and any part scaled to the very pixels
// that the whole gives there.
#include "ui/device_scaling.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace {

QImage RandomPicture(QSize size, uint32_t seed) {
  std::mt19937 random(seed);
  QImage picture(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      picture.setPixel(x, y, qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    }
  }
  return picture;
}

const double Ratios[] = {2, 3, 1.25, 1.5, 1.75, 2.5, 0.75};

TEST(DeviceCoverTest, CoversEveryDevicePixelThatTheBoxOverlaps) {
  // (3, 5) to (10, 9) at 1.5: columns 4.5 to 15, rows 7.5 to 13.5.
  EXPECT_EQ(DeviceCover(QRect(3, 5, 7, 4), 1.5), QRect(4, 7, 11, 7));
  EXPECT_EQ(DeviceCover(QRect(3, 5, 7, 4), 2), QRect(6, 10, 14, 8));
  EXPECT_EQ(ScalingSource(QRect(3, 5, 7, 4), 2), QRect(3, 5, 7, 4));
  EXPECT_EQ(ScalingSource(QRect(3, 5, 7, 4), 1.5), QRect(2, 4, 9, 6));
}

// A part of the picture, with the ring of pixels its device pixels take from, scales to the
// same device pixels as the whole picture: what lets a change be composed and scaled alone.
TEST(DeviceScalingTest, PartScalesToTheWholesPixels) {
  const QImage picture = RandomPicture(QSize(61, 43), 11);
  const QRect parts[] = {{0, 0, 5, 5}, {17, 9, 13, 8}, {50, 30, 11, 13}, {1, 41, 60, 2}, {33, 0, 1, 43}};
  for (double ratio : Ratios) {
    const QRect all = DeviceCover(picture.rect(), ratio);
    const QImage whole = ScaledToDevice(picture, QPoint(0, 0), all, ratio);
    for (const QRect& part : parts) {
      SCOPED_TRACE(std::to_string(ratio) + " part at " + std::to_string(part.x()) + ", " +
                   std::to_string(part.y()));
      const QRect source = ScalingSource(part, ratio) & picture.rect();
      const QRect device = DeviceCover(part, ratio) & all;
      const QImage alone = ScaledToDevice(picture.copy(source), source.topLeft(), device, ratio);
      ASSERT_EQ(alone.size(), device.size());
      EXPECT_TRUE(alone == whole.copy(device));
    }
  }
}

// Writing into a target puts the same pixels at the device box, and nothing elsewhere.
TEST(DeviceScalingTest, ScaleIntoWritesTheBoxOnly) {
  const QImage picture = RandomPicture(QSize(20, 10), 5);
  QImage target(45, 30, QImage::Format_RGB32);
  target.fill(qRgb(1, 2, 3));
  const QRect box(7, 4, 20, 9);
  ScaleInto(target, box, picture, QPoint(0, 0), 1.5);
  EXPECT_TRUE(target.copy(box) == ScaledToDevice(picture, QPoint(0, 0), box, 1.5));
  int untouched = 0;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      untouched += !box.contains(x, y) && target.pixel(x, y) == qRgb(1, 2, 3);
    }
  }
  EXPECT_EQ(untouched, 45 * 30 - 20 * 9);
}

// One colour stays exactly that colour at every ratio: the mean of equal pixels is theirs,
// to the last level, whatever the rounding of the weights.
TEST(DeviceScalingTest, OneColourStaysExact) {
  for (const QRgb colour : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(1, 254, 77)}) {
    QImage picture(13, 7, QImage::Format_RGB32);
    picture.fill(colour);
    for (double ratio : Ratios) {
      SCOPED_TRACE(std::to_string(ratio));
      const QImage device = ScaledToDevice(picture, QPoint(0, 0), DeviceCover(picture.rect(), ratio), ratio);
      bool exact = true;
      for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) {
          exact = exact && device.pixel(x, y) == colour;
        }
      }
      EXPECT_TRUE(exact);
    }
  }
}

// At 2 every logical pixel is a 2 x 2 block of its colour.
TEST(DeviceScalingTest, WholeRatioMakesBlocks) {
  const QImage picture = RandomPicture(QSize(9, 6), 3);
  const QImage device = ScaledToDevice(picture, QPoint(0, 0), QRect(0, 0, 18, 12), 2);
  bool blocks = true;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 18; ++x) {
      blocks = blocks && device.pixel(x, y) == picture.pixel(x / 2, y / 2);
    }
  }
  EXPECT_TRUE(blocks);
}

// A white column one pixel wide on black, at 1.5, gives every device row 1.5 pixels of
// white: 1 and 0.5 where the column starts on a device pixel's edge (x = 2 covers device
// 3 to 4.5), 0.5 and 1 where it starts in the middle (x = 3 covers 4.5 to 6).
TEST(DeviceScalingTest, OnePixelLineKeepsItsInkAtOneAndAHalf) {
  for (int column : {2, 3}) {
    SCOPED_TRACE(column);
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    for (int y = 0; y < 4; ++y) {
      picture.setPixel(column, y, qRgb(255, 255, 255));
    }
    const QImage device = ScaledToDevice(picture, QPoint(0, 0), QRect(0, 0, 12, 6), 1.5);
    const int expected[2][3] = {{255, 128, 0}, {0, 128, 255}};  // device columns 3, 4, 5
    for (int y = 0; y < 6; ++y) {
      for (int x = 3; x < 6; ++x) {
        EXPECT_EQ(qGreen(device.pixel(x, y)), expected[column - 2][x - 3]) << x << ", " << y;
      }
    }
  }
}

// The reference, written the plain way: at the ratio p / q, measure lengths in units of
// 1 / p logical pixel, so that logical pixel l spans units [l p, (l + 1) p) and device
// pixel d spans [d q, (d + 1) q); the overlap of the two is a whole count of units, and
// a device pixel's colour is the mean of the logical pixels it overlaps, weighted by the
// area (the product of the two overlaps), rounded half up. Beyond the picture's right
// and bottom edges its last column and row stand in.
struct TRatio {
  int P, Q;
};

int Overlap(int lowA, int highA, int lowB, int highB) {
  return std::max(0, std::min(highA, highB) - std::max(lowA, lowB));
}

QRgb ReferencePixel(const QImage& logical, TRatio r, int dx, int dy) {
  int64_t sums[3] = {0, 0, 0}, total = 0;
  for (int ly = dy * r.Q / r.P; ly * r.P < (dy + 1) * r.Q; ++ly) {
    const int high = Overlap(ly * r.P, (ly + 1) * r.P, dy * r.Q, (dy + 1) * r.Q);
    for (int lx = dx * r.Q / r.P; lx * r.P < (dx + 1) * r.Q; ++lx) {
      const int64_t area = int64_t{high} * Overlap(lx * r.P, (lx + 1) * r.P, dx * r.Q, (dx + 1) * r.Q);
      const QRgb pixel = logical.pixel(std::min(lx, logical.width() - 1), std::min(ly, logical.height() - 1));
      sums[0] += area * qRed(pixel), sums[1] += area * qGreen(pixel), sums[2] += area * qBlue(pixel);
      total += area;
    }
  }
  const auto mean = [&](int64_t sum) { return int((2 * sum + total) / (2 * total)); };
  return qRgb(mean(sums[0]), mean(sums[1]), mean(sums[2]));
}

// Every device pixel of seeded pictures against the reference, at the fractional
// ratios of the desktops (and at whole ones, where the mean is a block's one colour),
// the whole picture and a part of it scaled from its own origin.
TEST(DeviceScalingTest, EveryDevicePixelIsTheAreaWeightedMeanOfTheReference) {
  const TRatio ratios[] = {{5, 4}, {3, 2}, {7, 4}, {2, 1}, {5, 2}};
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    const QImage picture = RandomPicture(QSize(23, 17), seed);
    for (const TRatio r : ratios) {
      const double ratio = double(r.P) / r.Q;
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", ratio " << ratio);
      const QRect whole = DeviceCover(picture.rect(), ratio);
      const QImage device = ScaledToDevice(picture, QPoint(0, 0), whole, ratio);
      // A part: the device pixels of logical (6, 4)-(16, 12), from a copy that starts at
      // the logical pixel (5, 3) and reaches the picture's edges.
      const QRect partBox = DeviceCover(QRect(6, 4, 10, 8), ratio);
      const QImage part = ScaledToDevice(picture.copy(5, 3, 18, 14), QPoint(5, 3), partBox, ratio);
      int wrong = 0, wrongInPart = 0;
      std::string first;
      for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
          const QRgb expected = ReferencePixel(picture, r, x, y);
          if (device.pixel(x, y) != expected && wrong++ == 0) {
            first = std::to_string(x) + ", " + std::to_string(y);
          }
          if (partBox.contains(x, y)) {
            wrongInPart += part.pixel(x - partBox.left(), y - partBox.top()) != expected;
          }
        }
      }
      EXPECT_EQ(wrong, 0) << "first at device pixel " << first;
      EXPECT_EQ(wrongInPart, 0);
    }
  }
}

}  // namespace
