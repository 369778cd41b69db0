// SPDX-License-Identifier: MIT
// What the window draws: the table's box, headings, rows, times and names, and the
// typed name with its blinking caret.
#include <QTest>

#include "common/highscores_probe.h"
#include "highscores_test_support.h"

namespace {

using namespace hstest;

class HighscoresDrawing : public THighscoresTest {
 protected:
  void SetUp() override {
    THighscoresTest::SetUp();
    Table.At(2, 3) = {12, "Ann"};
    Table.At(3, 10) = {345, "Bob Ray"};
    Table.At(4, 7) = {0, ""};
    Table.At(4, 8) = {99999, "Zo\xE9"};  // 8-bit names are shown as Latin-1
    StoreTable(Table);
  }

  // Shows the table only to view and runs check on the picture the window shows.
  void View(const std::function<void(const QImage&)>& check) {
    TFHighscores window;
    ASSERT_TRUE(ShowScoresRunning(window, 0, 0, -1, [&] {
      check(window.Picture());
      window.close();
    }));
  }

  TScoreTable Table;
};

TEST_F(HighscoresDrawing, WhiteBoxWithABlackBorderOnTheButtonFace) {
  View([](const QImage& picture) {
    // Box (5, 5)-(596, 210), right and bottom excluded.
    EXPECT_TRUE(AllPixels(picture, QRect(5, 5, 591, 1), StandardColor::Black)) << "top edge";
    EXPECT_TRUE(AllPixels(picture, QRect(5, 209, 591, 1), StandardColor::Black)) << "bottom edge";
    EXPECT_TRUE(AllPixels(picture, QRect(5, 5, 1, 205), StandardColor::Black)) << "left edge";
    EXPECT_TRUE(AllPixels(picture, QRect(595, 5, 1, 205), StandardColor::Black)) << "right edge";
    EXPECT_TRUE(AllPixels(picture, QRect(0, 0, 602, 5), ButtonFace())) << "above";
    EXPECT_TRUE(AllPixels(picture, QRect(0, 210, 602, 5), ButtonFace())) << "below";
    EXPECT_TRUE(AllPixels(picture, QRect(0, 0, 5, 215), ButtonFace())) << "left";
    EXPECT_TRUE(AllPixels(picture, QRect(596, 0, 6, 215), ButtonFace())) << "right";
    // Inside, below the last row and left of the first column: white.
    EXPECT_TRUE(AllPixels(picture, QRect(6, 205, 589, 4), StandardColor::White));
    EXPECT_TRUE(AllPixels(picture, QRect(6, 6, 4, 203), StandardColor::White));
  });
}

TEST_F(HighscoresDrawing, HeadingsInBoldAndColumnTitlesUnderlined) {
  View([](const QImage& picture) {
    for (int dims = 2; dims <= 4; ++dims) {
      SCOPED_TRACE(dims);
      const int x0 = 200 * (dims - 2);
      EXPECT_TRUE(ShowsText(picture, x0 + 10, 10, QString("%1D highscores").arg(dims), StandardColor::Black,
                            {.Bold = true}));
      EXPECT_TRUE(ShowsText(picture, x0 + 10, 30, "Size", StandardColor::Black, {.Underline = true}));
      EXPECT_TRUE(ShowsText(picture, x0 + 50, 30, "Time", StandardColor::Black, {.Underline = true}));
      EXPECT_TRUE(ShowsText(picture, x0 + 90, 30, "Name", StandardColor::Black, {.Underline = true}));
    }
  });
}

TEST_F(HighscoresDrawing, EverySizeHasItsRowLabel) {
  View([](const QImage& picture) {
    for (int dims = 2; dims <= 4; ++dims) {
      for (int size = 3; size <= 10; ++size) {
        SCOPED_TRACE(testing::Message() << dims << "D " << size);
        EXPECT_TRUE(ShowsText(picture, 200 * (dims - 2) + 10, 20 * size - 10, QString("%1x%1").arg(size),
                              StandardColor::Black));
      }
    }
  });
}

TEST_F(HighscoresDrawing, TimesAndNamesInTheirRowsAndEmptyEntriesBlank) {
  View([](const QImage& picture) {
    EXPECT_TRUE(ShowsText(picture, 50, 50, "12s", StandardColor::Black));
    EXPECT_TRUE(ShowsText(picture, 90, 50, "Ann", StandardColor::Black));
    EXPECT_TRUE(ShowsText(picture, 250, 190, "345s", StandardColor::Black));
    EXPECT_TRUE(ShowsText(picture, 290, 190, "Bob Ray", StandardColor::Black));
    EXPECT_TRUE(ShowsText(picture, 450, 130, "0s", StandardColor::Black));
    EXPECT_TRUE(ShowsText(picture, 450, 150, "99999s", StandardColor::Black));
    EXPECT_TRUE(ShowsText(picture, 490, 150, QString::fromLatin1("Zo\xE9"), StandardColor::Black));
    // A time with no name leaves the name cell white; an empty entry leaves both.
    EXPECT_TRUE(AllPixels(picture, QRect(490, 130, 100, 20), StandardColor::White)) << "4D 7x7 name";
    EXPECT_TRUE(AllPixels(picture, QRect(50, 70, 140, 20), StandardColor::White)) << "2D 4x4";
    EXPECT_TRUE(AllPixels(picture, QRect(250, 50, 140, 140), StandardColor::White)) << "3D 3x3 to 9x9";
  });
}

// While a name is typed: the new time already in its row, the name in red on white in
// place of the previous holder's, the caret on every other tick.
class HighscoresTyping : public HighscoresDrawing {
 protected:
  static constexpr int BobDims = 3, BobSize = 10;   // the entry of "Bob Ray"
  const QRect Cell = NameCellOf(BobDims, BobSize);  // (290, 190) to (390, 210)

  // The caret after name: one red column 12 pixels tall, two pixels right of it.
  void ExpectCaret(const QImage& picture, const std::string& name, bool shown) {
    const int x = Cell.left() + NameWidth(name) + 2;
    const QColor colour = shown ? StandardColor::Red : StandardColor::White;
    EXPECT_TRUE(AllPixels(picture, QRect(x, Cell.top(), 1, 12), colour)) << "caret column";
    EXPECT_TRUE(AllPixels(picture, QRect(x + 1, Cell.top(), Cell.right() - x, 20), StandardColor::White));
    EXPECT_TRUE(AllPixels(picture, QRect(x, Cell.top() + 12, 1, 8), StandardColor::White)) << "below";
  }

  // The name in red and nothing else in the cell but white (and the caret's column).
  void ExpectRedName(const QImage& picture, const std::string& name) {
    EXPECT_TRUE(
        ShowsText(picture, Cell.left(), Cell.top(), QString::fromLatin1(name.c_str()), StandardColor::Red));
    for (int y = Cell.top(); y <= Cell.bottom(); ++y) {
      for (int x = Cell.left(); x <= Cell.right(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        ASSERT_TRUE(pixel == StandardColor::Red.rgb() || pixel == StandardColor::White.rgb())
            << "(" << x << ", " << y << ") " << QColor(pixel).name().toStdString();
      }
    }
  }
};

TEST_F(HighscoresTyping, NewTimeShowsAtOnceAndTheTypedNameInRed) {
  TFHighscores window;
  ASSERT_TRUE(ShowScoresRunning(window, BobDims, BobSize, 344, [&] {
    // The window as its first paint shows it.
    EXPECT_TRUE(ShowsText(window.grab().toImage(), 250, 190, "344s", StandardColor::Black));
    EXPECT_EQ(THighscoresProbe::Scores(window).At(BobDims, BobSize), (TScoreEntry{344, "Bob Ray"}))
        << "the previous name stays in the table until closing";
    Type(window, "Cy 9");
    window.TimerTimer();
    ASSERT_NO_FATAL_FAILURE(ExpectRedName(window.Picture(), "Cy 9"));
    window.close();
  }));
}

// The game keeps one window for all its openings: one that was viewed before must show
// the new time as well when it opens for an entry.
TEST_F(HighscoresTyping, NewTimeShowsAtOnceInAWindowViewedBefore) {
  TFHighscores window;
  ASSERT_TRUE(ShowScoresRunning(window, 0, 0, -1, [&] {
    EXPECT_TRUE(ShowsText(window.grab().toImage(), 250, 190, "345s", StandardColor::Black));
    window.close();
  }));
  ASSERT_TRUE(ShowScoresRunning(window, BobDims, BobSize, 344, [&] {
    EXPECT_TRUE(ShowsText(window.grab().toImage(), 250, 190, "344s", StandardColor::Black));
    window.close();
  }));
}

TEST_F(HighscoresTyping, CaretShowsOnEveryOtherTickStartingWithTheFirst) {
  TFHighscores window;
  ShowScoresRunning(window, BobDims, BobSize, 100, [&] {
    Type(window, "Al");
    const bool expected[] = {true, false, true, false};
    for (int tick = 0; tick < 4; ++tick) {
      SCOPED_TRACE(tick + 1);
      window.TimerTimer();
      ASSERT_NO_FATAL_FAILURE(ExpectRedName(window.Picture(), "Al"));
      ExpectCaret(window.Picture(), "Al", expected[tick]);
    }
    window.close();
  });
}

TEST_F(HighscoresTyping, CaretFollowsTheNameAndEmptyNameHasItAtTwoPixels) {
  TFHighscores window;
  ShowScoresRunning(window, BobDims, BobSize, 100, [&] {
    window.TimerTimer();
    ExpectCaret(window.Picture(), "", true);
    window.TimerTimer();
    Type(window, "Wim");
    window.TimerTimer();
    ExpectCaret(window.Picture(), "Wim", true);
    QTest::keyClick(&window, Qt::Key_Backspace);
    window.TimerTimer();
    window.TimerTimer();
    ASSERT_NO_FATAL_FAILURE(ExpectRedName(window.Picture(), "Wi"));
    ExpectCaret(window.Picture(), "Wi", true);
    window.close();
  });
}

TEST_F(HighscoresTyping, AfterEnterTheNameStaysRedWithoutCaret) {
  TFHighscores window;
  ShowScoresRunning(window, BobDims, BobSize, 100, [&] {
    Type(window, "Al");
    window.TimerTimer();  // caret on
    QTest::keyClick(&window, Qt::Key_Return);
    window.TimerTimer();
    ASSERT_NO_FATAL_FAILURE(ExpectRedName(window.Picture(), "Al"));
    ExpectCaret(window.Picture(), "Al", false);
    window.close();
  });
}

// Every change of the picture brings a paint, and a paint draws the table: it must not
// put the previous holder's name back over the typed one.
TEST_F(HighscoresTyping, RepaintKeepsTheTypedNameAndCaret) {
  TFHighscores window;
  ShowScoresRunning(window, BobDims, BobSize, 100, [&] {
    Type(window, "Al");
    window.TimerTimer();
    const QImage shown = window.grab().toImage();
    ASSERT_NO_FATAL_FAILURE(ExpectRedName(shown, "Al"));
    ExpectCaret(shown, "Al", true);
    EXPECT_TRUE(ShowsText(shown, 250, 190, "100s", StandardColor::Black));
    EXPECT_TRUE(ShowsText(shown, 90, 50, "Ann", StandardColor::Black)) << "the rest of the table";
    window.TimerTimer();
    ExpectCaret(window.grab().toImage(), "Al", false);
    window.close();
  });
}

}  // namespace
