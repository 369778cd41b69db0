// SPDX-License-Identifier: MIT
// Decoding with libjpeg: colour order, gray pictures, and damaged input of every kind
// giving no picture rather than a crash, an exit or a half-gray image.
#include "windows/jpeg_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace {

QByteArray ToJpeg(const QImage& image, int quality = 100) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "JPEG", quality));
  return bytes;
}

// 16 x 8: the left 8 x 8 block red, the right one blue, so each block is one flat
// JPEG block and decodes to nearly its exact colour.
QImage RedBlueImage() {
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  }
  return image;
}

void ExpectNear(QRgb actual, QRgb expected, int tolerance) {
  EXPECT_NEAR(qRed(actual), qRed(expected), tolerance);
  EXPECT_NEAR(qGreen(actual), qGreen(expected), tolerance);
  EXPECT_NEAR(qBlue(actual), qBlue(expected), tolerance);
}

TEST(DecodeJpeg, GivesRgb32WithRedAndBlueInTheirPlaces) {
  const QImage decoded = DecodeJpeg(ToJpeg(RedBlueImage()));
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
  EXPECT_EQ(decoded.size(), QSize(16, 8));
  // Centres of the blocks, away from the colour edge that JPEG smears.
  ExpectNear(decoded.pixel(3, 4), qRgb(255, 0, 0), 24);
  ExpectNear(decoded.pixel(12, 4), qRgb(0, 0, 255), 24);
  // The unused byte of each RGB32 word must be 0xff, as Qt expects.
  EXPECT_EQ(qAlpha(reinterpret_cast<const QRgb*>(decoded.constScanLine(0))[0]), 255);
}

TEST(DecodeJpeg, GrayPictureBecomesEqualChannels) {
  QImage gray(8, 8, QImage::Format_Grayscale8);
  gray.fill(QColor(100, 100, 100));
  const QImage decoded = DecodeJpeg(ToJpeg(gray));
  ASSERT_FALSE(decoded.isNull());
  const QRgb pixel = decoded.pixel(4, 4);
  EXPECT_EQ(qRed(pixel), qGreen(pixel));
  EXPECT_EQ(qGreen(pixel), qBlue(pixel));
  EXPECT_NEAR(qRed(pixel), 100, 4);
}

struct TDamage {
  const char* Name;
  QByteArray (*Make)(const QByteArray& good);
};

const TDamage Damages[] = {
    {"empty", [](const QByteArray&) { return QByteArray(); }},
    {"plain text", [](const QByteArray&) { return QByteArray("this is not a picture"); }},
    {"PNG signature", [](const QByteArray&) { return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }},
    {"start marker only", [](const QByteArray&) { return QByteArray("\xff\xd8", 2); }},
    {"cut inside the header", [](const QByteArray& good) { return good.left(40); }},
    {"cut inside the picture data", [](const QByteArray& good) { return good.left(good.size() / 2 + 50); }},
    {"end marker missing", [](const QByteArray& good) { return good.left(good.size() - 2); }},
    {"frame marker overwritten",
     [](const QByteArray& good) {
       QByteArray bad = good;
       const qsizetype sof = bad.indexOf(QByteArray("\xff\xc0", 2));
       if (sof >= 0) bad[sof + 1] = '\x01';  // a reserved marker code
       return bad;
     }},
};

TEST(DecodeJpeg, DamagedInputGivesNoPicture) {
  // Big enough that half the file still holds many rows of picture data, so a decoder
  // that pads truncated data with gray would return an image here.
  QImage large(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) large.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
  }
  const QByteArray good = ToJpeg(large, 90);
  ASSERT_FALSE(DecodeJpeg(good).isNull());
  for (const TDamage& damage : Damages) {
    SCOPED_TRACE(damage.Name);
    EXPECT_TRUE(DecodeJpeg(damage.Make(good)).isNull());
  }
}

}  // namespace
