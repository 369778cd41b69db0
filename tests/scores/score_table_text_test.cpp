// SPDX-License-Identifier: MIT
#include "scores/score_table_text.h"

#include <gtest/gtest.h>

namespace {

const char* const EmptyLine =
    "D highscores: 3x3 no time; 4x4 no time; 5x5 no time; 6x6 no time; 7x7 no time; 8x8 no time; "
    "9x9 no time; 10x10 no time.";

TEST(ScoreTableText, EmptyTableGivesOneLinePerDimensionCountWithNoTimes) {
  const std::string line = EmptyLine;
  EXPECT_EQ(ScoreTableText(TScoreTable{}), "2" + line + "\n3" + line + "\n4" + line);
}

// Zero seconds is a time (only negative ones mark an empty entry); a name without a
// time is still read out, as the drawn table shows it; names go through byte for byte.
TEST(ScoreTableText, EntriesShowTimeAndNameInTheirDrawnPlaces) {
  TScoreTable table;
  table.At(2, 3) = {0, "Ann"};
  table.At(3, 10) = {99999, "Bo B"};
  table.At(4, 5) = {-1, "Cy"};
  table.At(4, 6) = {12, ""};
  table.At(4, 7) = {7, "\xE9t\xE9"};
  const std::string text = ScoreTableText(table);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "2D highscores: 3x3 0s Ann; 4x4 no time; 5x5 no time; 6x6 no time; 7x7 no time; 8x8 no time;"
            " 9x9 no time; 10x10 no time.");
  EXPECT_NE(text.find("; 10x10 99999s Bo B.\n4D"), std::string::npos) << text;
  EXPECT_NE(text.find("; 5x5 no time Cy; 6x6 12s; 7x7 7s \xE9t\xE9; 8x8"), std::string::npos) << text;
}

}  // namespace
