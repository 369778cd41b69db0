// SPDX-License-Identifier: MIT
// The new-best rule, the name entry and what closing stores in "hs.dat".
#include <QTest>
#include <QTimer>

#include "common/child.h"
#include "common/highscores_probe.h"
#include "highscores_test_support.h"

namespace {

using namespace hstest;

class HighscoresEntry : public THighscoresTest {};

struct TBestCase {
  const char* Name;
  int32_t Stored;  // time in entry (2, 5) of the file; -1 for an empty entry
  uint8_t Dims;
  uint8_t Size;
  int32_t Seconds;
  bool Opens;
};

// A time equal to the stored one is no record; a missed record must leave the file
// exactly as it was.
TEST_F(HighscoresEntry, OpensOnlyForATimeBelowTheStoredBest) {
  const TBestCase cases[] = {
      {"equal time", 50, 2, 5, 50, false},
      {"one second more", 50, 2, 5, 51, false},
      {"one second less", 50, 2, 5, 49, true},
      {"zero against zero", 0, 2, 5, 0, false},
      {"empty entry at 0 s", -1, 2, 5, 0, true},
      {"empty entry at the clock's limit", -1, 2, 5, 99999, true},
      {"another entry's time does not count", 50, 3, 5, 60, true},
      {"beyond the clock's limit", -1, 2, 5, 100000, false},
      {"dimension count outside the table", 50, 5, 5, 10, false},
      {"size outside the table", 50, 2, 11, 10, false},
  };
  for (const TBestCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScoreTable table;
    table.At(4, 10) = {7, "Kim"};
    if (c.Stored >= 0) table.At(2, 5) = {c.Stored, "Old"};
    StoreTable(table);
    const std::string before = FileBytes();

    TFHighscores window;
    std::string caption;
    const bool opened = ShowScoresRunning(window, c.Dims, c.Size, c.Seconds, [&] {
      caption = window.windowTitle().toStdString();
      window.close();
    });
    EXPECT_EQ(opened, c.Opens);
    if (!c.Opens) {
      EXPECT_EQ(FileBytes(), before);
      continue;
    }
    EXPECT_EQ(caption, "Congratulations! Enter your name");
    TScoreTable expected = table;
    expected.At(c.Dims, c.Size) = {c.Seconds, ""};
    EXPECT_EQ(StoredTable(), expected);
  }
}

TEST_F(HighscoresEntry, MissingFileCountsAsAnEmptyTable) {
  TFHighscores window;
  EXPECT_TRUE(ShowScoresRunning(window, 4, 3, 12, [&] {
    Type(window, "Lee");
    window.close();
  }));
  TScoreTable expected;
  expected.At(4, 3) = {12, "Lee"};
  EXPECT_EQ(StoredTable(), expected);
}

struct TStoreCase {
  const char* Name;
  std::function<void(TFHighscores&)> Act;  // before the window is closed
  std::string Stored;
};

TEST_F(HighscoresEntry, ClosingStoresTheNameAsTypedSoFar) {
  const TStoreCase cases[] = {
      {"Enter then close",
       [](TFHighscores& w) {
         Type(w, "Ann Lee 2");
         QTest::keyClick(&w, Qt::Key_Return);
         w.TimerTimer();
       },
       "Ann Lee 2"},
      {"keypad Enter then close",
       [](TFHighscores& w) {
         Type(w, "Bo");
         QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier);
       },
       "Bo"},
      {"close before Enter", [](TFHighscores& w) { Type(w, "Cy"); }, "Cy"},
      {"no typing", [](TFHighscores&) {}, ""},
      {"Enter at once", [](TFHighscores& w) { QTest::keyClick(&w, Qt::Key_Return); }, ""},
      {"Backspace removes the last character",
       [](TFHighscores& w) {
         Type(w, "Dax");
         QTest::keyClick(&w, Qt::Key_Backspace);
       },
       "Da"},
      {"Backspace on an empty name",
       [](TFHighscores& w) {
         QTest::keyClick(&w, Qt::Key_Backspace);
         Type(w, "E");
       },
       "E"},
      {"leading and trailing spaces kept", [](TFHighscores& w) { Type(w, " F "); }, " F "},
      // Until the next tick ends the entry, keys still count.
      {"typing between Enter and the next tick",
       [](TFHighscores& w) {
         Type(w, "Gu");
         QTest::keyClick(&w, Qt::Key_Return);
         Type(w, "s");
         w.TimerTimer();
         Type(w, "t");
         QTest::keyClick(&w, Qt::Key_Backspace);
       },
       "Gus"},
  };
  for (const TStoreCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScoreTable table;
    table.At(3, 7) = {300, "Old"};
    table.At(2, 3) = {5, "Kim"};
    StoreTable(table);
    TFHighscores window;
    ASSERT_TRUE(ShowScoresRunning(window, 3, 7, 299, [&] {
      c.Act(window);
      window.close();
    }));
    TScoreTable expected = table;
    expected.At(3, 7) = {299, c.Stored};
    EXPECT_EQ(StoredTable(), expected);
  }
}

TEST_F(HighscoresEntry, EnterEndsTheEntryOnTheNextTickWithoutClosing) {
  TFHighscores window;
  ShowScoresRunning(window, 2, 4, 9, [&] {
    Type(window, "Ann");
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(THighscoresProbe::NameEntry(window).State(), TNameEntry::TState::Ending);
    EXPECT_TRUE(Child<QTimer>(window, "Timer")->isActive()) << "the name is drawn once more first";
    window.TimerTimer();
    EXPECT_FALSE(Child<QTimer>(window, "Timer")->isActive());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Congratulations! Enter your name");
    window.close();
  });
}

struct TIgnoredKey {
  const char* Name;
  int Key;
  QString Text;
  Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

TEST_F(HighscoresEntry, KeysOutsideTheNameAlphabetAreIgnored) {
  const TIgnoredKey keys[] = {
      {"full stop", Qt::Key_Period, "."},
      {"hyphen", Qt::Key_Minus, "-"},
      {"underscore", Qt::Key_Underscore, "_", Qt::ShiftModifier},
      {"at sign", Qt::Key_At, "@", Qt::ShiftModifier},
      {"e acute", Qt::Key_Eacute, QString(QChar(0xE9))},
      {"A umlaut", Qt::Key_Adiaeresis, QString(QChar(0xC4)), Qt::ShiftModifier},
      {"y umlaut", Qt::Key_ydiaeresis, QString(QChar(0xFF))},
      {"Cyrillic zhe", Qt::Key_unknown, QString(QChar(0x436))},
      {"Escape", Qt::Key_Escape, "\x1b"},
      {"Tab", Qt::Key_Tab, "\t"},
      {"Delete", Qt::Key_Delete, "\x7f"},
      {"Ctrl+A", Qt::Key_A, "\x01", Qt::ControlModifier},
      {"F1", Qt::Key_F1, ""},
      {"left arrow", Qt::Key_Left, ""},
      {"two characters at once", Qt::Key_unknown, "ab"},
  };
  TFHighscores window;
  ShowScoresRunning(window, 2, 6, 40, [&] {
    Type(window, "Ab");
    for (const TIgnoredKey& k : keys) {
      SCOPED_TRACE(k.Name);
      Press(window, k.Key, k.Text, k.Modifiers);
      EXPECT_EQ(THighscoresProbe::EntryName(window), "Ab");
      EXPECT_EQ(THighscoresProbe::NameEntry(window).State(), TNameEntry::TState::Typing);
      EXPECT_FALSE(THighscoresProbe::NameEntry(window).CaretShown()) << "a key ticked the caret";
      EXPECT_TRUE(window.isVisible());
    }
    window.close();
  });
  EXPECT_EQ(StoredTable().At(2, 6).Name, "Ab");
}

TEST_F(HighscoresEntry, TakesSpaceDigitsAndAsciiLetters) {
  TFHighscores window;
  ShowScoresRunning(window, 2, 6, 40, [&] {
    for (const std::string part : {"az", "AZ", "09", " "}) {
      Type(window, part);
      EXPECT_EQ(THighscoresProbe::EntryName(window), part);
      for (size_t i = 0; i < part.size(); ++i) QTest::keyClick(&window, Qt::Key_Backspace);
    }
    window.close();
  });
}

// A name must stay below 96 pixels: the widest character is refused where a narrower
// one still fits, measured on the string as a whole.
TEST_F(HighscoresEntry, CharacterReaching96PixelsIsRefusedWhileANarrowerOneFits) {
  const std::string alphabet = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  TFHighscores window;
  ShowScoresRunning(window, 4, 9, 77, [&] {
    for (int i = 0; i < 40; ++i) Type(window, "W");
    const std::string full = THighscoresProbe::EntryName(window);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full, std::string(full.size(), 'W'));
    EXPECT_LE(NameWidth(full), 95);
    EXPECT_GE(NameWidth(full + "W"), 96);
    int accepted = 0;
    for (char c : alphabet) {
      SCOPED_TRACE(std::string("after the W's: '") + c + "'");
      const bool fits = NameWidth(full + c) <= 95;
      Type(window, std::string(1, c));
      EXPECT_EQ(THighscoresProbe::EntryName(window), fits ? full + c : full);
      if (THighscoresProbe::EntryName(window) != full) {
        ++accepted;
        QTest::keyClick(&window, Qt::Key_Backspace);
      }
    }
    EXPECT_GT(accepted, 0) << "no character narrower than W fits; the test shows nothing";
    window.close();
  });
}

// A name of exactly 95 pixels is taken whole; one more character reaching 96 or more
// is not. Found by search, so it holds for whatever strike of the font is installed.
TEST_F(HighscoresEntry, NameOfExactly95PixelsIsTakenAndNothingWiderIs) {
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string exact;
  for (char a : alphabet) {
    for (int n = 1; n < 60 && exact.empty(); ++n) {
      const std::string base(n, a);
      if (NameWidth(base) > 95) break;
      for (char b : alphabet) {
        if (NameWidth(base + b) == 95) {
          exact = base + b;
          break;
        }
      }
    }
    if (!exact.empty()) break;
  }
  ASSERT_FALSE(exact.empty()) << "no name of exactly 95 pixels in this font";
  TFHighscores window;
  ShowScoresRunning(window, 2, 3, 1, [&] {
    Type(window, exact);
    EXPECT_EQ(THighscoresProbe::EntryName(window), exact);
    Type(window, "i");  // every character adds width
    EXPECT_EQ(THighscoresProbe::EntryName(window), exact);
    window.close();
  });
}

TEST_F(HighscoresEntry, ViewingTakesNoKeysKeepsItsCaptionAndWritesNothing) {
  TFHighscores window;
  std::string caption;
  ShowScoresRunning(window, 0, 0, -1, [&] {
    Type(window, "Ann");
    QTest::keyClick(&window, Qt::Key_Backspace);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(THighscoresProbe::EntryName(window), "");
    EXPECT_FALSE(Child<QTimer>(window, "Timer")->isActive());
    caption = window.windowTitle().toStdString();
    window.close();
  });
  EXPECT_EQ(caption, "Highscores");
  EXPECT_FALSE(fs::exists("hs.dat")) << "viewing wrote the score file";
}

TEST_F(HighscoresEntry, ViewingAfterAnEntryShowsItAndTheViewCaption) {
  TFHighscores window;
  ShowScoresRunning(window, 3, 4, 61, [&] {
    Type(window, "Ann");
    window.close();
  });
  std::string caption;
  ShowScoresRunning(window, 0, 0, -1, [&] {
    caption = window.windowTitle().toStdString();
    EXPECT_EQ(THighscoresProbe::Scores(window).At(3, 4), (TScoreEntry{61, "Ann"}));
    EXPECT_TRUE(ShowsText(window.Picture(), 250, 70, "61s", StandardColor::Black));
    EXPECT_TRUE(ShowsText(window.Picture(), 290, 70, "Ann", StandardColor::Black));
    window.close();
  });
  EXPECT_EQ(caption, "Highscores");
}

// An entry closed while the caret still blinked must not leave the timer running into
// the next opening, where it would take keys while only viewing.
TEST_F(HighscoresEntry, ViewAfterAnUnfinishedEntryTakesNoKeys) {
  TFHighscores window;
  ShowScoresRunning(window, 2, 8, 3, [&] {
    Type(window, "Al");
    window.close();
  });
  EXPECT_FALSE(Child<QTimer>(window, "Timer")->isActive());
  const std::string stored = FileBytes();
  ShowScoresRunning(window, 0, 0, -1, [&] {
    Type(window, "xyz");
    EXPECT_FALSE(Child<QTimer>(window, "Timer")->isActive());
    EXPECT_EQ(THighscoresProbe::EntryName(window), "Al");
    window.close();
  });
  EXPECT_EQ(FileBytes(), stored);
}

// The table is read afresh at every opening: a file changed between two openings
// shows as it is now.
TEST_F(HighscoresEntry, EveryOpeningReloadsTheFile) {
  TScoreTable first;
  first.At(2, 3) = {10, "One"};
  StoreTable(first);
  TFHighscores window;
  ShowScoresRunning(window, 0, 0, -1, [&] { window.close(); });
  EXPECT_EQ(THighscoresProbe::Scores(window), first);
  TScoreTable second;
  second.At(4, 4) = {20, "Two"};
  StoreTable(second);
  ShowScoresRunning(window, 0, 0, -1, [&] { window.close(); });
  EXPECT_EQ(THighscoresProbe::Scores(window), second);
}

}  // namespace
