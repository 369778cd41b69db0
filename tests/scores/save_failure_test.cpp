// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/file_size_limit.h"
#include "scores/save_error.h"
#include "scores/score_store.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Tests run as root, for whom a read-only directory is writable; each failure
// here is one that root meets too.
class SaveFailure : public ::testing::Test {
 protected:
  SaveFailure() {
    Table.At(2, 3) = {42, "Ann"};
    Table.At(4, 10) = {99999, std::string(200, 'z')};
  }

  // Saves to file, expecting a TScoreSaveError whose message names file by its
  // absolute path and, when given, gives reason after it.
  void ExpectSaveFails(const fs::path& file, const std::string& reason = {}) {
    try {
      SaveScores(Table, file);
      ADD_FAILURE() << "save to " << file << " succeeded";
    } catch (const TScoreSaveError& error) {
      ASSERT_TRUE(file.is_absolute());
      EXPECT_EQ(error.File(), file);
      EXPECT_NE(std::string(error.what()).find(Quoted(file) + ": " + reason), std::string::npos)
          << error.what();
    }
  }

  TTempDir Dir;
  TScoreTable Table;
};

// Refused before anything is created: not even the lock file is left beside it.
TEST_F(SaveFailure, TargetThatIsADirectoryIsLeftAloneAndNothingIsCreated) {
  const fs::path file = Dir.Path("hs.dat");
  fs::create_directory(file);
  WriteBytes(file / "keep", "x");
  ASSERT_NO_FATAL_FAILURE(ExpectSaveFails(file, "not a regular file"));
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(ReadBytes(file / "keep"), "x");
  EXPECT_EQ(EntryNames(Dir.Dir()), std::set<std::string>{"hs.dat"});
}

// A path that names no file, or names a folder by a trailing slash, fails with nothing
// created anywhere: no lock file named "..lock" in the current folder or the named one.
TEST_F(SaveFailure, PathNamingNoFileCreatesNothing) {
  const fs::path previous = fs::current_path();
  fs::current_path(Dir.Dir());
  fs::create_directory("sub");
  for (const char* path : {"", "sub/", "sub/.", "sub/..", ".", "/"}) {
    SCOPED_TRACE(std::string("path \"") + path + "\"");
    EXPECT_THROW(SaveScores(Table, path), TScoreSaveError);
  }
  fs::current_path(previous);
  EXPECT_EQ(EntryNames(Dir.Dir()), std::set<std::string>{"sub"});
  EXPECT_TRUE(EntryNames(Dir.Path("sub")).empty());
}

TEST_F(SaveFailure, MissingOrNonDirectoryParentFails) {
  WriteBytes(Dir.Path("plain"), "p");
  for (const fs::path& file : {Dir.Path("missing") / "hs.dat", Dir.Path("plain") / "hs.dat"}) {
    SCOPED_TRACE(file.string());
    ASSERT_NO_FATAL_FAILURE(ExpectSaveFails(file));
  }
  EXPECT_EQ(ReadBytes(Dir.Path("plain")), "p");
  EXPECT_EQ(EntryNames(Dir.Dir()), std::set<std::string>{"plain"});
}

TEST_F(SaveFailure, WriteFailingHalfwayKeepsTheOldFileAndRemovesTheTemp) {
  const fs::path file = Dir.Path("hs.dat");
  const std::string old = "old contents of the score file\r\n";
  WriteBytes(file, old);
  {
    TFileSizeLimit limit(100);  // the new file needs over 230 bytes
    ASSERT_NO_FATAL_FAILURE(ExpectSaveFails(file));
  }
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(EntryNames(Dir.Dir()), (std::set<std::string>{"hs.dat", ".hs.dat.lock"}));
}

TEST_F(SaveFailure, SuccessfulSaveReplacesTheOldFileAndLeavesNoTemp) {
  const fs::path file = Dir.Path("hs.dat");
  WriteBytes(file, "old\r\n");
  SaveScores(Table, file);
  TScoreTable reloaded;
  EXPECT_TRUE(LoadScores(reloaded, file));
  EXPECT_TRUE(reloaded == Table);
  EXPECT_EQ(EntryNames(Dir.Dir()), (std::set<std::string>{"hs.dat", ".hs.dat.lock"}));
}

// A player started from the desktop menu does not know the current directory, so the
// message names the file in full even when the save was given a relative name.
TEST_F(SaveFailure, RelativeFileIsNamedByItsAbsolutePath) {
  const fs::path previous = fs::current_path();
  fs::current_path(Dir.Dir());
  fs::create_directory("hs.dat");
  try {
    SaveScores(Table, "hs.dat");
    ADD_FAILURE() << "save into a directory succeeded";
  } catch (const TScoreSaveError& error) {
    EXPECT_EQ(error.File(), Dir.Dir() / "hs.dat");
    EXPECT_NE(std::string(error.what()).find("\"" + (Dir.Dir() / "hs.dat").string() + "\""),
              std::string::npos)
        << error.what();
  }
  fs::current_path(previous);
}

}  // namespace
