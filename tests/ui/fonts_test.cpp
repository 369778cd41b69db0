// SPDX-License-Identifier: MIT
// The window font as a fact of the screen's ratio: the game's bitmap face at 1, an outline
// face measuring like it everywhere else, so the fixed-size windows keep their layout.
#include "ui/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <cstdlib>
#include <string>

namespace {

bool Strict() {
  const char* strict = std::getenv("VORTELL_STRICT");
  return strict && std::string(strict) == "1";
}

// Texts the windows show: labels and buttons, and help lines that fill their fixed-width
// memos in the game font.
const QStringList LabelTexts = {
    "2D Views:",   "Your position:",  "Destination position", "Seconds:",
    "Start !",     "View highscores", "Number of dimensions", "Size of each dimension",
    "Please wait", "Generating...",   "Give up this game?"};
const QStringList MemoLines = {
    "Move by pressing arrow keys and change views by pressing F1..F6",
    "Because your views are only 2-dimensional (2D), you see only the",
    "You are the red point. Your goal is to move through the maze and",
    "Below you can see an different 2D views in an example 3D maze:",
};

TEST(WindowFont, IsTheGameFontAtRatioOne) { EXPECT_EQ(WindowFontFor(1.0), GameFont()); }

class ScaledWindowFont : public ::testing::TestWithParam<double> {};

// Elsewhere an outline face, the first one installed; with none, the game font stays.
TEST_P(ScaledWindowFont, IsTheFirstInstalledOutlineFace) {
  const QFont font = WindowFontFor(GetParam());
  const QFontInfo info(font);
  const TOutlineFace& preferred = OutlineFaces().front();
  if (info.family() != preferred.Family) {
    if (Strict()) FAIL() << preferred.Family.toStdString() << " (fonts-freefont-ttf) is missing";
    GTEST_SKIP() << preferred.Family.toStdString() << " is not installed";
  }
  EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()));
  EXPECT_EQ(font.pixelSize(), preferred.PixelSize);
  EXPECT_EQ(font.stretch(), preferred.Stretch);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledWindowFont, ::testing::Values(1.25, 1.5, 1.75, 2.0, 3.0),
                         [](const auto& info) { return "Ratio" + std::to_string(int(info.param * 100)); });

class OutlineFace : public ::testing::TestWithParam<int> {};

// Each outline face, where installed, measures like the game font: every text within 10 %
// of its width, no memo line wider, and lines as tall within 10 %.
TEST_P(OutlineFace, MeasuresLikeTheGameFont) {
  const TOutlineFace& face = OutlineFaces()[size_t(GetParam())];
  if (!face.File.isEmpty()) QFontDatabase::addApplicationFont(face.File);
  QFont font(face.Family);
  font.setPixelSize(face.PixelSize);
  font.setStretch(face.Stretch);
  if (QFontInfo(font).family() != face.Family) {
    GTEST_SKIP() << face.Family.toStdString() << " is not installed";
  }
  if (!GameFontIsBundled()) GTEST_SKIP() << "no MS Sans Serif to measure against";
  const QFontMetricsF outline(font);
  const QFontMetricsF game(GameFont());
  for (const QString& text : LabelTexts + MemoLines) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_NEAR(outline.horizontalAdvance(text) / game.horizontalAdvance(text), 1.0, 0.10);
  }
  for (const QString& line : MemoLines) {
    EXPECT_LE(outline.horizontalAdvance(line), game.horizontalAdvance(line)) << line.toStdString();
  }
  EXPECT_NEAR(outline.lineSpacing() / game.lineSpacing(), 1.0, 0.10);
}

INSTANTIATE_TEST_SUITE_P(Faces, OutlineFace, ::testing::Range(0, int(OutlineFaces().size())));

}  // namespace
