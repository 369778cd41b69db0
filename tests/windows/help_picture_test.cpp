// SPDX-License-Identifier: MIT
// The embedded illustration: a 260 x 230 JPEG with three stacks of slices, each with
// light-gray and dark-gray squares and a red route.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "windows/help_dialog.h"
#include "windows/jpeg_image.h"

namespace {

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 70 && qBlue(c) < 70; }

bool IsGrayNear(QRgb c, int level) {
  const int tolerance = 16;
  return std::abs(qRed(c) - level) <= tolerance && std::abs(qGreen(c) - level) <= tolerance &&
         std::abs(qBlue(c) - level) <= tolerance;
}

// Pixels of `image` inside `area` (clipped to the image) that satisfy `test`.
template <typename TTest>
int Count(const QImage& image, const QRect& area, TTest test) {
  int count = 0;
  const QRect clipped = area & image.rect();
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      if (test(image.pixel(x, y))) ++count;
    }
  }
  return count;
}

TEST(HelpPicture, EmbeddedJpegDecodesTo260By230) {
  const QByteArray jpeg = HelpPictureJpeg();
  ASSERT_FALSE(jpeg.isEmpty()) << "resource :/help.jpg is not linked in";
  EXPECT_TRUE(jpeg.startsWith(QByteArray("\xff\xd8", 2)));
  EXPECT_EQ(DecodeJpeg(jpeg).size(), QSize(260, 230));
}

TEST(HelpPicture, EveryStackHasLightAndDarkSquaresAndTheRedRoute) {
  const QImage picture = DecodeJpeg(HelpPictureJpeg());
  ASSERT_EQ(picture.size(), QSize(260, 230));
  struct TRegion {
    const char* Name;
    QRect Area;
  };
  // The stacks' places: X-Z at the top, X-Y at the bottom left, Y-Z at the bottom right.
  const TRegion regions[] = {
      {"top", QRect(0, 0, 260, 110)},
      {"bottom left", QRect(0, 115, 130, 115)},
      {"bottom right", QRect(130, 115, 130, 115)},
  };
  for (const TRegion& region : regions) {
    SCOPED_TRACE(region.Name);
    // A square of a slice covers well over a hundred pixels; the route has six moves.
    EXPECT_GE(Count(picture, region.Area, [](QRgb c) { return IsGrayNear(c, 192); }), 400);
    EXPECT_GE(Count(picture, region.Area, [](QRgb c) { return IsGrayNear(c, 128); }), 400);
    EXPECT_GE(Count(picture, region.Area, IsRed), 100);
  }
}

}  // namespace
