// SPDX-License-Identifier: MIT
// Two highscores windows open at once for new records, as two games in one folder have
// them: each loaded the table before the other saved. Closing keeps both records, in
// either order; the cell's faster time wins whichever closes last. And a showing after
// a long name leaves none of its pixels behind.

#include "highscores_test_support.h"

namespace {

using namespace hstest;

struct TTwoWindowsCase {
  const char* Name;
  TSaving Outer;  // opened first, closed last
  TSaving Inner;  // opened while the outer one is open, closed first
  TScoreEntry OuterStored;
  TScoreEntry InnerStored;
};

class TwoWindows : public THighscoresTest, public ::testing::WithParamInterface<TTwoWindowsCase> {};

TEST_P(TwoWindows, ClosingKeepsTheOtherWindowsRecord) {
  const TTwoWindowsCase& c = GetParam();
  TScoreTable before;
  before.At(4, 4) = {77, "Old"};
  StoreTable(before);
  TFHighscores outer;
  TFHighscores inner;
  ASSERT_TRUE(ShowScoresRunning(outer, c.Outer.Dims, c.Outer.Size, c.Outer.Time, [&] {
    EXPECT_TRUE(ShowScoresRunning(inner, c.Inner.Dims, c.Inner.Size, c.Inner.Time, [&] {
      Type(inner, c.Inner.Name);
      inner.close();
    }));
    Type(outer, c.Outer.Name);
    outer.close();
  }));
  TScoreTable expected = before;
  expected.At(c.Outer.Dims, c.Outer.Size) = c.OuterStored;
  expected.At(c.Inner.Dims, c.Inner.Size) = c.InnerStored;
  EXPECT_EQ(StoredTable(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TwoWindows,
    ::testing::Values(
        TTwoWindowsCase{"AnnClosesLast", {2, 3, 30, "Ann"}, {2, 5, 40, "Ben"}, {30, "Ann"}, {40, "Ben"}},
        TTwoWindowsCase{"BenClosesLast", {2, 5, 40, "Ben"}, {2, 3, 30, "Ann"}, {40, "Ben"}, {30, "Ann"}},
        // Same cell: the slower time saved last does not replace the faster one.
        TTwoWindowsCase{
            "SlowerClosesLast", {3, 6, 50, "Slow"}, {3, 6, 20, "Fast"}, {20, "Fast"}, {20, "Fast"}},
        TTwoWindowsCase{
            "FasterClosesLast", {3, 6, 20, "Fast"}, {3, 6, 50, "Slow"}, {20, "Fast"}, {20, "Fast"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A name wider than its table, written by hand with hstool, reaches past the box into
// the window's margin; at the next showing that margin is the button face again.
class HighscoresShowing : public THighscoresTest {};

TEST_F(HighscoresShowing, ClearsWhatALongNameDrewBefore) {
  TScoreTable table;
  table.At(4, 3) = {5, std::string(60, 'W')};
  StoreTable(table);
  TFHighscores window;
  ASSERT_TRUE(ShowScoresRunning(window, 0, 0, -1, [&] {
    // Row of size 3 at y 50; the name starts at x 490 and passes the right edge, 602.
    EXPECT_FALSE(AllPixels(window.Picture(), QRect(596, 50, 6, 12), ButtonFace()))
        << "the name did not reach";
    window.close();
  }));
  table.At(4, 3) = {5, "W"};
  StoreTable(table);
  ASSERT_TRUE(ShowScoresRunning(window, 0, 0, -1, [&] {
    EXPECT_TRUE(AllPixels(window.Picture(), QRect(596, 0, 6, 215), ButtonFace()));
    window.close();
  }));
}

}  // namespace
