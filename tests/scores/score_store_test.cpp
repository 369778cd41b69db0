// SPDX-License-Identifier: MIT
#include "scores/score_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score_printers.h"
#include "scores/line_text.h"
#include "scores/signature.h"
#include "scores/signed_file.h"
#include "temp_dir.h"

namespace {

using TLines = std::vector<std::string>;

// Every entry filled, with times from 0 to 99999 and names that test the
// columns: empty, spaces at either end, Latin-1 bytes, a long one.
TScoreTable FullTable() {
  // Eight names for the eight sizes of a dimension count, so i % 8 gives each size the same name
  // for 2, 3 and 4 dimensions.
  const std::string names[] = {"",           " Ann", "Bob ", "  C D  ", "\xC4rger", "x", std::string(40, 'L'),
                               "M\xFCller 9"};
  TScoreTable table;
  int i = 0;
  for (int dims = 2; dims <= 4; ++dims) {
    for (int size = 3; size <= 10; ++size, ++i) {
      // The first two entries take the ends of the five-digit time field. The others get distinct
      // times from 2 * 1237 = 2474 up to 23 * 1237 = 28451, so entries swapped on the way to the
      // file or back would compare unequal.
      table.At(dims, size) = {i == 0 ? 0 : i == 1 ? 99999 : i * 1237, names[i % 8]};
    }
  }
  return table;
}

class ScoreStore : public ::testing::Test {
 protected:
  TLines SavedLines() { return SplitLines(ReadBytes(File)); }

  TTempDir Dir;
  // Built from Dir, so it must stay declared after it: members are initialized in the order of
  // declaration.
  std::filesystem::path File = Dir.Path("hs.dat");
  TScoreTable Table;
};

TEST_F(ScoreStore, FullTableSurvivesSaveAndLoad) {
  const TScoreTable full = FullTable();
  SaveScores(full, File);
  // The load has to replace this entry as well; a loader that only filled empty places would leave
  // it standing.
  Table.At(2, 3) = {5, "stale"};
  EXPECT_TRUE(LoadScores(Table, File));
  EXPECT_TRUE(Table == full);
  // The signature line plus 3 * 8 entry lines.
  EXPECT_EQ(SavedLines().size(), 25u);
}

TEST_F(ScoreStore, WritesFilledEntriesInDimensionThenSizeOrder) {
  Table.At(4, 3) = {3, "c"};
  Table.At(2, 10) = {2, "b"};
  // Set but not filled: the negative time keeps the whole line out of the file, name included.
  Table.At(3, 5) = {-7, "negative means empty"};
  Table.At(2, 3) = {1, "a"};
  SaveScores(Table, File);
  const TLines lines = SavedLines();
  EXPECT_EQ(TLines(lines.begin() + 1, lines.end()),
            (TLines{"02 03 00001 a", "02 10 00002 b", "04 03 00003 c"}));
}

TEST_F(ScoreStore, OneEntryGivesTheHandSignedFile) {
  if (SignatureKey != "K7mQx2") {
    GTEST_SKIP() << "the hand-computed signature holds for the default key";
  }
  Table.At(2, 3) = {42, "A"};
  SaveScores(Table, File);
  EXPECT_EQ(ReadBytes(File), "lxmWjR6\r\n02 03 00042 A\r\n");
}

// A valid file without entries still loads as true, which tells it apart from a missing or
// rejected one.
TEST_F(ScoreStore, EmptyTableIsOneEmptyLineAndLoadsValid) {
  SaveScores(Table, File);
  EXPECT_EQ(ReadBytes(File), "\r\n");
  EXPECT_TRUE(LoadScores(Table, File));
  EXPECT_TRUE(Table == TScoreTable{});
}

TEST_F(ScoreStore, RejectedFileLoadsEmptyAndNextSaveReplacesIt) {
  SaveScores(FullTable(), File);
  std::string damaged = ReadBytes(File);
  // The file ends in "\r\n", so size - 3 is the last name's final byte: '9' becomes '8'. The line
  // structure stays intact and only the signature can give the damage away.
  damaged[damaged.size() - 3] ^= 1;  // inside the name of the last entry
  WriteBytes(File, damaged);
  EXPECT_FALSE(LoadScores(Table, File));
  EXPECT_TRUE(Table == TScoreTable{});

  Table.At(3, 4) = {17, "New"};
  SaveScores(Table, File);
  TScoreTable reloaded;
  EXPECT_TRUE(LoadScores(reloaded, File));
  EXPECT_TRUE(reloaded == Table);
}

TEST_F(ScoreStore, MissingFileLoadsEmptyOverAFilledTable) {
  // Filled first, so that the comparison below shows the failed load emptying the table rather
  // than leaving it untouched.
  Table = FullTable();
  EXPECT_FALSE(LoadScores(Table, Dir.Path("missing.dat")));
  EXPECT_TRUE(Table == TScoreTable{});
}

// The line parser sits behind the signature: each case signs its lines first,
// so the parser alone decides.
struct TParseCase {
  const char* Why;
  TLines Lines;
  // The entry to look up afterwards. It must be in range even where the line's own numbers are
  // not, since At throws otherwise.
  int Dims, Size;
  TScoreEntry Expected;
};

// Columns count from 1: dimension count in 1-2, size in 4-5, time in 7-11, name from 13 on. In the
// last case the first field is "2 " while "03" and "00042" stand in their places, so that field
// alone makes the line fail.
const TParseCase ParseCases[] = {
    {"11 characters give an empty name", {"02 03 00042"}, 2, 3, {42, ""}},
    {"space in column 12 ends an empty name", {"02 03 00042 "}, 2, 3, {42, ""}},
    {"name keeps its spaces", {"03 07 00100   A B  "}, 3, 7, {100, "  A B  "}},
    {"name keeps 8-bit bytes", {"04 10 00001 \xC4\xFF"}, 4, 10, {1, "\xC4\xFF"}},
    {"columns 3, 6 and 12 are not tested", {"02x03y00042zBob"}, 2, 3, {42, "Bob"}},
    {"short time field still converts", {"02 03 7"}, 2, 3, {7, ""}},
    {"later line for the same entry wins", {"02 03 00042 A", "02 03 00050 B"}, 2, 3, {50, "B"}},
    {"earlier entry stays when a later line is bad", {"02 03 00042 A", "02 03 0005x B"}, 2, 3, {42, "A"}},
    {"bad line does not stop the next", {"zz", "", "04 04 00009 C"}, 4, 4, {9, "C"}},
    {"dimension count above 4 is skipped", {"05 03 00042 X"}, 2, 3, {}},
    {"dimension count below 2 is skipped", {"01 03 00042 X"}, 2, 3, {}},
    {"size below 3 is skipped", {"02 02 00042 X"}, 2, 3, {}},
    {"size above 10 is skipped", {"02 11 00042 X"}, 2, 10, {}},
    {"non-digit dimension count is skipped", {"ab 03 00042 X"}, 2, 3, {}},
    {"non-digit time is skipped", {"02 03 0004x X"}, 2, 3, {}},
    {"missing time field is skipped", {"02 03"}, 2, 3, {}},
    {"space inside a field does not convert", {"2  03 00042 X"}, 2, 3, {}},
};

TEST_F(ScoreStore, EntryLinesBehindAValidSignatureAreParsedOrSkipped) {
  for (const TParseCase& c : ParseCases) {
    SCOPED_TRACE(c.Why);
    SaveSignedFile(c.Lines, File, SignatureKey);
    // True even where every line is skipped: the result tells whether the signature holds, not
    // whether entries were found. Table is shared by all cases, and each load clears what the one
    // before left.
    ASSERT_TRUE(LoadScores(Table, File));
    EXPECT_EQ(Table.At(c.Dims, c.Size), c.Expected);
  }
}

TEST_F(ScoreStore, ResignedDamageToOneLineLosesOnlyThatEntry) {
  Table.At(2, 3) = {42, "A"};
  Table.At(3, 4) = {43, "B"};
  SaveScores(Table, File);
  TLines lines = SavedLines();
  lines.erase(lines.begin());  // the signature: re-signed below
  // With the signature gone, index 1 is the second entry line, "03 04 00043 B".
  lines[1][0] = '9';           // "03 04 ..." becomes "93 04 ...": no such table row
  SaveSignedFile(lines, File, SignatureKey);

  TScoreTable reloaded;
  ASSERT_TRUE(LoadScores(reloaded, File));
  EXPECT_EQ(reloaded.At(2, 3), (TScoreEntry{42, "A"}));
  EXPECT_EQ(reloaded.At(3, 4), TScoreEntry{});
}

}  // namespace
