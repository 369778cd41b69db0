// SPDX-License-Identifier: MIT
// Pictures of logical pixels put on screens of other device pixel ratios: blocks at whole
// ratios, area-weighted means at fractional ones, and any part scaled to the very pixels
// that the whole gives there.
#include "ui/device_scaling.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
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

}  // namespace
