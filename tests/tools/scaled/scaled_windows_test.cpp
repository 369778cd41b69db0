// SPDX-License-Identifier: MIT
// The program's windows at device pixel ratios 2 and 1.5 against the same windows at 1:
// the dump tool shows them (the main window during a fixed 3-axis game) under each
// QT_SCALE_FACTOR, and these tests read the pictures it wrote.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "../../common/strict.h"

namespace {

const char* const WindowNames[] = {"main", "params", "highscores", "help", "wait"};

// The pictures at one scale, made once per test run.
const QString& DumpAt(const QString& scale) {
  static QTemporaryDir root;
  static std::map<QString, QString> made;
  auto found = made.find(scale);
  if (found != made.end()) return found->second;
  const QString dir = root.path() + "/" + scale;
  QDir().mkpath(dir);
  const QString command = QString("QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=%1 '%2' '%3' 2>/dev/null")
                              .arg(scale, VORTELL_DUMP_TOOL, dir);
  EXPECT_EQ(std::system(command.toLocal8Bit().constData()), 0) << command.toStdString();
  return made.emplace(scale, dir).first->second;
}

// Whether the dump tool drew the windows in a font other than the game's, which it
// falls back to where that font is missing: the pictures of scaled text are then that
// font's, hinted and smoothed otherwise at each scale.
bool DrawnWithoutGameFont() {
  QFile file(DumpAt("1") + "/game_font.txt");
  return file.open(QIODevice::ReadOnly) && QTextStream(&file).readLine() == "fallback";
}

QImage Picture(const QString& scale, const char* window) {
  return QImage(DumpAt(scale) + "/" + window + ".png").convertToFormat(QImage::Format_RGB32);
}

// The rectangles of a window's spin boxes.
std::vector<QRect> SpinBoxes(const char* window) {
  std::vector<QRect> rects;
  QFile file(DumpAt("1") + "/" + window + ".spinboxes");
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rects;
  QTextStream in(&file);
  int x, y, w, h;
  while ((in >> x >> y >> w >> h).status() == QTextStream::Ok) rects.emplace_back(x, y, w, h);
  return rects;
}

bool InAny(const std::vector<QRect>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(x, y); });
}

int ChannelDistance(QRgb a, QRgb b) {
  return std::max(
      {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Rows of box (device pixels) holding a pixel whose brightest channel reaches threshold.
int InkRows(const QImage& image, const QRect& box, int threshold) {
  int rows = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    bool ink = false;
    for (int x = box.left(); x <= box.right() && !ink; ++x) {
      const QRgb p = image.pixel(x, y);
      ink = std::max({qRed(p), qGreen(p), qBlue(p)}) >= threshold;
    }
    rows += ink;
  }
  return rows;
}

// Whether this Qt's Fusion draws its panels and spin boxes at the ratio of the painter's
// device: then a fresh Fusion's parts on a plain 1x image are the same at 2 as at 1, and
// composed at logical resolution they are their 1x pixels.
bool FusionFollowsThePainter() { return Picture("1", "fusion_parts") == Picture("2", "fusion_parts"); }

QString Verdict(const QString& scale) {
  QFile file(DumpAt(scale) + "/style_verdict.txt");
  return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromLatin1(file.readAll()).trimmed()
                                                          : "none";
}

// The application's style sees at run time what the pictures show across processes.
TEST(ScaledStyle, SeesWhetherFusionFollowsThePainter) {
  const QString expected = FusionFollowsThePainter() ? "follows" : "own";
  EXPECT_EQ(Verdict("2").toStdString(), expected.toStdString());
  EXPECT_EQ(Verdict("1.5").toStdString(), expected.toStdString());
}

class IntegerScale : public ::testing::TestWithParam<const char*> {};

// At 2 each logical pixel is a 2 x 2 block of its colour at 1: widget text, button bevels,
// spin boxes and the help picture included. Where Fusion draws spin boxes at the
// application's ratio whatever it paints (Qt 6.4), their frame and arrows are the 2x
// drawing sampled down to 1x and then scaled: colours near the 1x ones, their text (a
// child line edit) exact.
TEST_P(IntegerScale, IsTheOnePictureInTwoByTwoBlocks) {
  if (DrawnWithoutGameFont()) SKIP_FOR_WANT_OF(WITHOUT_GAME_FONT);
  const QImage one = Picture("1", GetParam());
  const QImage two = Picture("2", GetParam());
  ASSERT_FALSE(one.isNull());
  ASSERT_EQ(two.size(), one.size() * 2);
  const std::vector<QRect> looseSpinBoxes =
      FusionFollowsThePainter() ? std::vector<QRect>{} : SpinBoxes(GetParam());
  int exactBlocks = 0, blocks = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      const QRgb block = two.pixel(2 * x, 2 * y);
      ASSERT_TRUE(two.pixel(2 * x + 1, 2 * y) == block && two.pixel(2 * x, 2 * y + 1) == block &&
                  two.pixel(2 * x + 1, 2 * y + 1) == block)
          << "block of logical pixel " << x << ", " << y << " is not uniform";
      ++blocks;
      if (block == one.pixel(x, y)) {
        ++exactBlocks;
        continue;
      }
      ASSERT_TRUE(InAny(looseSpinBoxes, x, y)) << "logical pixel " << x << ", " << y << " differs"
                                               << (looseSpinBoxes.empty() ? "" : " outside every spin box");
      ASSERT_LE(ChannelDistance(block, one.pixel(x, y)), 64) << "at " << x << ", " << y;
      ASSERT_NE(one.pixel(x, y) & 0xffffffu, 0u)
          << "text pixel " << x << ", " << y << " of a spin box differs";
    }
  }
  RecordProperty("exact_blocks", exactBlocks);
  RecordProperty("blocks", blocks);
}

INSTANTIATE_TEST_SUITE_P(Windows, IntegerScale, ::testing::ValuesIn(WindowNames));

class FractionalScale : public ::testing::TestWithParam<const char*> {};

// At 1.5 the window has its scaled size and shows everything the 1x window shows: each
// device pixel is the mean of the logical pixels it covers, so the picture taken back to
// logical pixels by the same means differs from the 1x one only by that blur.
TEST_P(FractionalScale, HasTheScaledSizeAndTheSamePicture) {
  if (DrawnWithoutGameFont()) SKIP_FOR_WANT_OF(WITHOUT_GAME_FONT);
  const QImage one = Picture("1", GetParam());
  const QImage fraction = Picture("1.5", GetParam());
  ASSERT_FALSE(one.isNull());
  EXPECT_EQ(fraction.width(), int(std::round(one.width() * 1.5)));
  EXPECT_EQ(fraction.height(), int(std::round(one.height() * 1.5)));
  // A logical pixel at even coordinates (2k, 2m) covers device pixel (3k, 3m) whole, which
  // therefore holds its colour unmixed (spin boxes aside where they are at 2).
  const std::vector<QRect> spinBoxes =
      FusionFollowsThePainter() ? std::vector<QRect>{} : SpinBoxes(GetParam());
  for (int y = 0; y + 1 < one.height(); y += 2) {
    for (int x = 0; x + 1 < one.width(); x += 2) {
      if (InAny(spinBoxes, x, y)) continue;
      ASSERT_EQ(fraction.pixel(3 * x / 2, 3 * y / 2), one.pixel(x, y)) << "at logical " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, FractionalScale, ::testing::ValuesIn(WindowNames));

// The capital Y of "Your position:" (label at 8, 180 on black; its underline is on the
// strike's last row, 192, and is left out) is 9 rows tall at 1 in the 13-px strike; it is
// twice that at 2 and one and a half times that, give or take the blurred edge row, at 1.5.
// The box of the capital is columns 8..14 and rows 180..191. At 2 those are device
// columns 16..29 and rows 360..383. At 1.5 the columns span 12 to 22.5, so device columns
// 12..22 (the last one half covered), and the rows from 270 to 288 exactly: 270..287.
TEST(ScaledText, GlyphHeightFollowsTheScale) {
  const QRect capital(8, 180, 7, 12);
  const int atOne = InkRows(Picture("1", "main"), capital, 128);
  EXPECT_EQ(atOne, 9);
  EXPECT_EQ(InkRows(Picture("2", "main"), QRect(16, 360, 14, 24), 128), 2 * atOne);
  const int atOneAndAHalf = InkRows(Picture("1.5", "main"), QRect(12, 270, 11, 18), 64);
  EXPECT_GE(atOneAndAHalf, 3 * atOne / 2);
  EXPECT_LE(atOneAndAHalf, 3 * atOne / 2 + 1);
}

// The board's vertical axis is a one-pixel white line. At 1.5 every row along it has the
// same profile across it, whatever the row: one stroke width all along, not 1 or 2 pixels
// by position. Found at 1 as the column of the board's longest white run.
TEST(ScaledBoard, OnePixelStrokeHasOneWidthAtOneAndAHalf) {
  const QImage one = Picture("1", "main");
  const QImage fraction = Picture("1.5", "main");
  int axisX = -1, longest = 0, top = 0;
  for (int x = 190; x < one.width(); ++x) {
    int run = 0;
    for (int y = 0; y < one.height(); ++y) {
      run = one.pixel(x, y) == qRgb(255, 255, 255) ? run + 1 : 0;
      if (run > longest) longest = run, axisX = x, top = y - run + 1;
    }
  }
  ASSERT_GT(longest, 100) << "no axis line found";
  const QRect across(int(std::floor((axisX - 1) * 1.5)), 0, 6, 1);
  std::vector<QRgb> firstProfile;
  // Rows well inside the line, away from its arrowhead and its corner.
  for (int y = int(std::ceil((top + 10) * 1.5)); y < int((top + longest - 10) * 1.5); ++y) {
    std::vector<QRgb> profile;
    for (int x = across.left(); x <= across.right(); ++x) profile.push_back(fraction.pixel(x, y));
    if (firstProfile.empty()) firstProfile = profile;
    ASSERT_EQ(profile, firstProfile) << "device row " << y;
  }
  // Each such row carries the stroke's 1.5 device pixels of white on black.
  double ink = 0;
  for (QRgb p : firstProfile) ink += qGreen(p) / 255.0;
  EXPECT_NEAR(ink, 1.5, 0.02);
}

}  // namespace
