// SPDX-License-Identifier: MIT
// What the game measures is measured in the game font at every ratio: whatever window font
// the screen's ratio gives the widgets, the same names fit below 96 pixels, the caret
// stands in the same place and the axis letters in theirs, so the game's own pictures are
// the very pictures of ratio 1.
#include <QApplication>
#include <QTest>
#include <string>

#include "common/highscores_probe.h"
#include "common/main_window_probe.h"
#include "common/maze_state.h"
#include "highscores_test_support.h"
#include "ui/fonts.h"

namespace {

using namespace hstest;

// The picture the main window shows in a game of 3 axes, on view 1, drawn in full.
QImage MainWindowPicture() {
  TFMain window;
  TMaze game = MazeState(3, 4);
  OpenPassage(game, game.CurPos, 0, +1);
  InstallRunningGame(window, game, 1);
  window.grab();  // the first paint draws the whole picture
  return SurfaceOf(window).Image();
}

// The highscores window's picture while `typed` is being entered (caret shown), as a
// new best of 3 x 10 beats the stored one (closing stores the name).
QImage EntryPicture(const std::string& typed, std::string* taken) {
  TScoreTable table;
  table.At(3, 10) = {345, "Bob Ray"};
  SaveScores(table, "hs.dat");
  TFHighscores window;
  QImage picture;
  const bool opened = ShowScoresRunning(window, 3, 10, 344, [&] {
    Type(window, typed);
    *taken = THighscoresProbe::EntryName(window);
    picture = window.Picture();
    window.close();
  });
  EXPECT_TRUE(opened) << "no new best: no name entry";
  return picture;
}

class RatioRules : public THighscoresTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    THighscoresTest::SetUp();
    QApplication::setFont(GameFont());
    AtOne = MainWindowPicture();
    OneEntry = EntryPicture(std::string(40, 'W'), &OneTaken);
    // The application as it starts on a screen of this ratio.
    QApplication::setFont(WindowFontFor(GetParam()));
  }
  void TearDown() override {
    QApplication::setFont(GameFont());
    THighscoresTest::TearDown();
  }

  QImage AtOne, OneEntry;
  std::string OneTaken;
};

// The name entry takes as many W's as fit below 96 pixels in the game font, and shows them
// and the caret where it does at ratio 1.
TEST_P(RatioRules, NameEntryTakesTheSameNameAndShowsItTheSame) {
  if (GetParam() != 1.0) {
    ASSERT_NE(QApplication::font(), GameFont()) << "the ratio changes nothing here";
  }
  std::string taken;
  const QImage entry = EntryPicture(std::string(40, 'W'), &taken);
  ASSERT_FALSE(taken.empty());
  EXPECT_LE(NameWidth(taken), 95);
  EXPECT_GE(NameWidth(taken + "W"), 96);
  EXPECT_EQ(taken, OneTaken);
  EXPECT_TRUE(entry == OneEntry) << "the table, the name or the caret moved";
}

// The board's axis letters are placed from their measured size: the same pixels as at 1.
TEST_P(RatioRules, MainWindowPictureIsTheOneOfRatioOne) { EXPECT_TRUE(MainWindowPicture() == AtOne); }

INSTANTIATE_TEST_SUITE_P(Ratios, RatioRules, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 3.0),
                         [](const auto& info) { return "Ratio" + std::to_string(int(info.param * 100)); });

}  // namespace
