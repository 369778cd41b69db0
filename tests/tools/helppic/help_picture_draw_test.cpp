// SPDX-License-Identifier: MIT
// The drawn illustration at points fixed by its layout, and the JPEG encoding keeping
// the thin red route red.
//
// Layout of the X-Y stack (bottom left): the bottom slice's front-left corner at
// (26, 218); a cell is 20 px across and 9 px deep, the depth running up-right at
// 45 degrees. Cell (a, b) of the bottom slice thus has its centre at
// (26 + 20 a + 10 + 9 b + 4.5, 218 - 9 b - 4.5).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "tools/helppic/help_picture.h"
#include "tools/helppic/jpeg_writer.h"

namespace {

constexpr QRgb LightGrayRgb = 0xffc0c0c0;
constexpr QRgb DarkGrayRgb = 0xff808080;
constexpr QRgb RedRgb = 0xffff0000;

struct TProbe {
  const char* What;
  QPoint Where;
  QRgb Colour;
};

// Maze cell (2, 0, 0) is a way, (1, 1, 0) a wall; the route's first move runs from
// (0, 0, 0) to (1, 0, 0) along the bottom slice's front row, at y = 213.
const TProbe Probes[] = {
    {"way cell (2,0,0), away from the route", {80, 213}, LightGrayRgb},
    {"wall cell (1,1,0)", {69, 204}, DarkGrayRgb},
    {"route's first move", {45, 213}, RedRgb},
    {"background above the top stack", {5, 5}, 0xffffffff},
};

TEST(HelpPictureDraw, SizeAndColoursAtLayoutPoints) {
  const QImage picture = DrawHelpPicture();
  ASSERT_EQ(picture.size(), QSize(260, 230));
  for (const TProbe& probe : Probes) {
    SCOPED_TRACE(probe.What);
    EXPECT_EQ(picture.pixel(probe.Where), probe.Colour);
  }
}

TEST(HelpPictureDraw, JpegKeepsTheRouteRedAndTheSquaresGray) {
  const QByteArray jpeg = EncodeJpeg(DrawHelpPicture(), 92);
  ASSERT_TRUE(jpeg.startsWith(QByteArray("\xff\xd8", 2)));
  const QImage decoded = QImage::fromData(jpeg, "JPEG");
  ASSERT_EQ(decoded.size(), QSize(260, 230));
  for (const TProbe& probe : Probes) {
    SCOPED_TRACE(probe.What);
    const QRgb actual = decoded.pixel(probe.Where);
    // Halved chroma would smear the 2 px red line into its gray neighbours.
    EXPECT_NEAR(qRed(actual), qRed(probe.Colour), 40);
    EXPECT_NEAR(qGreen(actual), qGreen(probe.Colour), 40);
    EXPECT_NEAR(qBlue(actual), qBlue(probe.Colour), 40);
  }
}

TEST(HelpPictureDraw, NullImageEncodesToNothing) { EXPECT_TRUE(EncodeJpeg(QImage(), 92).isEmpty()); }

}  // namespace
