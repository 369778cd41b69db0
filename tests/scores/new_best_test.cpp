// SPDX-License-Identifier: MIT
// SaveNewBest: the entry goes into the file as it is at the moment of the save, only
// while it is still a new best, and every other entry is the file's.

#include <gtest/gtest.h>

#include <string>

#include "score_printers.h"
#include "scores/score_store.h"
#include "temp_dir.h"

namespace {

struct TNewBestCase {
  const char* Name;
  int32_t Stored;  // the file's time for (3, 6) when the save comes; -1: none
  int32_t New;
  bool Written;
};

class NewBest : public ::testing::TestWithParam<TNewBestCase> {
 protected:
  TTempDir Dir;
  std::filesystem::path File = Dir.Path("hs.dat");
};

TEST_P(NewBest, EntryReplacesOnlyALongerTimeAndKeepsTheRest) {
  const TNewBestCase& c = GetParam();
  TScoreTable file;
  file.At(2, 3) = {11, "Other"};
  file.At(4, 10) = {12, "Cells"};
  if (c.Stored >= 0) {
    file.At(3, 6) = {c.Stored, "Held"};
  }
  SaveScores(file, File);

  EXPECT_EQ(SaveNewBest(3, 6, {c.New, "New"}, File), c.Written);
  TScoreTable expected = file;
  if (c.Written) {
    expected.At(3, 6) = {c.New, "New"};
  }
  TScoreTable loaded;
  EXPECT_TRUE(LoadScores(loaded, File));
  EXPECT_EQ(loaded, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewBest,
                         ::testing::Values(TNewBestCase{"EmptyEntryTakesAnyTime", -1, 500, true},
                                           TNewBestCase{"EmptyEntryTakesZero", -1, 0, true},
                                           TNewBestCase{"FasterReplaces", 50, 49, true},
                                           TNewBestCase{"EqualIsNoNewBest", 50, 50, false},
                                           TNewBestCase{"SlowerSavedLaterLosesToTheFaster", 50, 51, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A missing or rejected file holds no best: the entry is written alone. A file the game
// cannot have written (a wrong signature, no line at all, more than it reads) is a
// damaged one, not one that cannot be read.
TEST(NewBestFile, MissingOrDamagedFileGetsTheEntryAlone) {
  TTempDir dir;
  const std::filesystem::path damaged = dir.Path("damaged.dat");
  WriteBytes(damaged, "not signed\r\n02 03 00001 X\r\n");
  const std::filesystem::path empty = dir.Path("empty.dat");
  WriteBytes(empty, "");
  const std::filesystem::path large = dir.Path("large.dat");
  WriteBytes(large, std::string(MaxSignedFileBytes + 1, '0'));
  for (const std::filesystem::path& file : {dir.Path("missing.dat"), damaged, empty, large}) {
    SCOPED_TRACE(file.string());
    EXPECT_TRUE(SaveNewBest(2, 4, {9, "Solo"}, file));
    TScoreTable expected;
    expected.At(2, 4) = {9, "Solo"};
    TScoreTable loaded;
    EXPECT_TRUE(LoadScores(loaded, file));
    EXPECT_EQ(loaded, expected);
  }
}

TEST(NewBestFile, EntryOutsideTheTableIsAFailedSave) {
  TTempDir dir;
  EXPECT_THROW(SaveNewBest(5, 3, {1, "A"}, dir.Path("hs.dat")), TScoreSaveError);
  EXPECT_THROW(SaveNewBest(2, 11, {1, "A"}, dir.Path("hs.dat")), TScoreSaveError);
  EXPECT_THROW(SaveNewBest(2, 3, {-1, "A"}, dir.Path("hs.dat")), TScoreSaveError);
  EXPECT_TRUE(EntryNames(dir.Dir()).count("hs.dat") == 0);
}

// IsNewBest, the one decision the window's opening and the save share: the table as
// loaded, a finished game's maze and seconds.
struct TIsNewBestCase {
  const char* Name;
  int Dims, Size;
  int32_t Stored;  // the table's time for (Dims, Size) when it has that entry; -1: none
  int32_t Seconds;
  bool NewBest;
};

class IsNewBest : public ::testing::TestWithParam<TIsNewBestCase> {};

TEST_P(IsNewBest, OnlyAStorableTimeBelowTheStoredOneIsANewBest) {
  const TIsNewBestCase& c = GetParam();
  TScoreTable table;
  table.At(2, 3) = {1, "Elsewhere"};  // another maze's time changes nothing
  if (c.Stored >= 0) table.At(c.Dims, c.Size) = {c.Stored, "Held"};
  EXPECT_EQ(::IsNewBest(table, c.Dims, c.Size, c.Seconds), c.NewBest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsNewBest,
    ::testing::Values(TIsNewBestCase{"EmptyEntryTakesZero", 3, 6, -1, 0, true},
                      TIsNewBestCase{"EmptyEntryTakesTheLongestTime", 4, 10, -1, 99999, true},
                      TIsNewBestCase{"OneSecondLessIsANewBest", 3, 6, 50, 49, true},
                      TIsNewBestCase{"EqualTimeIsNone", 3, 6, 50, 50, false},
                      TIsNewBestCase{"LongerTimeIsNone", 3, 6, 50, 51, false},
                      TIsNewBestCase{"ZeroStoredIsNeverBeaten", 2, 4, 0, 0, false},
                      TIsNewBestCase{"NegativeSecondsAreNoTime", 3, 6, -1, -1, false},
                      TIsNewBestCase{"MoreThanAnEntryHoldsIsNone", 3, 6, -1, 100000, false},
                      TIsNewBestCase{"NoEntryBelowTwoAxes", 1, 6, -1, 5, false},
                      TIsNewBestCase{"NoEntryAboveFourAxes", 5, 6, -1, 5, false},
                      TIsNewBestCase{"NoEntryBelowSizeThree", 3, 2, -1, 5, false},
                      TIsNewBestCase{"NoEntryAboveSizeTen", 3, 11, -1, 5, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
