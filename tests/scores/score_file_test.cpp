// SPDX-License-Identifier: MIT
// How a save treats the file it replaces: links, permission bits, a file the player
// protected, what killed saves left, the size the reader accepts and the longest time.
// Tests run as root under .ci/run, where the protection rule reads the owner's write bit;
// ProtectedFileRefusesAnOrdinaryUserToo checks the rule of every other user.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "score_printers.h"
#include "scores/score_store.h"
#include "scores/signature.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ScoreFile : public ::testing::Test {
 protected:
  ScoreFile() { Table.At(3, 4) = {17, "Ann"}; }

  static TScoreTable Loaded(const fs::path& file) {
    TScoreTable table;
    EXPECT_TRUE(LoadScores(table, file)) << file;
    return table;
  }

  static mode_t Mode(const fs::path& file) {
    struct stat info = {};
    EXPECT_EQ(lstat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
  }

  TTempDir Dir;
  TScoreTable Table;
};

// ---- Links: the target gets the entry, the link stays.

struct TLinkCase {
  const char* Name;
  const char* LinkTo;  // the link's text, relative to the game's folder "game"
  const char* Target;  // where the file really is, relative to the temporary folder
  bool TargetExists;
};

class LinkedScoreFile : public ScoreFile, public ::testing::WithParamInterface<TLinkCase> {};

TEST_P(LinkedScoreFile, SaveWritesTheTargetAndKeepsTheLink) {
  const TLinkCase& c = GetParam();
  fs::create_directories(Dir.Path("game"));
  fs::create_directories(Dir.Path("store"));
  const fs::path target = Dir.Path(c.Target);
  if (c.TargetExists) {
    TScoreTable before;
    before.At(2, 9) = {5, "Old"};
    SaveScores(before, target);
  }
  if (std::string(c.Target) == "store/chained.dat") {
    fs::create_symlink("chained.dat", Dir.Path("store/middle.dat"));
  }
  const fs::path link = Dir.Path("game/hs.dat");
  fs::create_symlink(std::string(c.LinkTo) == "ABSOLUTE" ? target.string() : std::string(c.LinkTo), link);

  EXPECT_TRUE(SaveNewBest(2, 3, {4, "Lin"}, link));
  EXPECT_TRUE(fs::is_symlink(link));
  TScoreTable expected;
  if (c.TargetExists) {
    expected.At(2, 9) = {5, "Old"};
  }
  expected.At(2, 3) = {4, "Lin"};
  EXPECT_EQ(Loaded(target), expected);
  EXPECT_EQ(Loaded(link), expected);
  // Nothing but the link in the game's folder: lock and temporary file are the target's.
  EXPECT_EQ(EntryNames(Dir.Path("game")), std::set<std::string>{"hs.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedScoreFile,
    ::testing::Values(TLinkCase{"relative", "../store/hs.dat", "store/hs.dat", true},
                      TLinkCase{"absolute", "ABSOLUTE", "store/hs.dat", true},
                      TLinkCase{"chain of two", "../store/middle.dat", "store/chained.dat", true},
                      TLinkCase{"dangling, target created", "../store/hs.dat", "store/hs.dat", false}),
    [](const auto& info) {
      std::string name = info.param.Name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// ---- Permission bits: kept on a save; a file without write permission is left alone.

class ScoreFileMode : public ScoreFile, public ::testing::WithParamInterface<mode_t> {};

TEST_P(ScoreFileMode, SaveKeepsThePermissionBits) {
  if ((GetParam() & 0400) == 0 && geteuid() != 0) {
    GTEST_SKIP() << "a file its owner may not read is one only root saves into; run as root";
  }
  const fs::path file = Dir.Path("hs.dat");
  SaveScores(Table, file);
  ASSERT_EQ(chmod(file.c_str(), GetParam()), 0);
  EXPECT_TRUE(SaveNewBest(2, 3, {4, "Kim"}, file));
  EXPECT_EQ(Mode(file), GetParam());
  EXPECT_EQ(Loaded(file).At(2, 3), (TScoreEntry{4, "Kim"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, ScoreFileMode, ::testing::Values(0600, 0640, 0644, 0664, 0666, 0200));

TEST_F(ScoreFile, NewFileTakesWhatTheUmaskLeaves) {
  const mode_t previous = umask(027);
  SaveScores(Table, Dir.Path("hs.dat"));
  umask(previous);
  EXPECT_EQ(Mode(Dir.Path("hs.dat")), 0640);
}

class ProtectedScoreFile : public ScoreFile, public ::testing::WithParamInterface<mode_t> {};

TEST_P(ProtectedScoreFile, SaveFailsAndLeavesTheFileAsItWas) {
  const fs::path file = Dir.Path("hs.dat");
  SaveScores(Table, file);
  const std::string before = ReadBytes(file);
  ASSERT_EQ(chmod(file.c_str(), GetParam()), 0);
  try {
    SaveNewBest(2, 3, {4, "Kim"}, file);
    ADD_FAILURE() << "a protected file was replaced";
  } catch (const TScoreSaveError& error) {
    EXPECT_NE(std::string(error.what()).find("read-only"), std::string::npos) << error.what();
  }
  EXPECT_EQ(Mode(file), GetParam());
  // Read back with the owner's read bit, which 0000 takes from every user but root.
  ASSERT_EQ(chmod(file.c_str(), GetParam() | 0400), 0);
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(EntryNames(Dir.Dir()), (std::set<std::string>{"hs.dat", ".hs.dat.lock"}));
}

// No write bit for the owner: 0444 as chmod a-w leaves it, 0464 where only the group may.
INSTANTIATE_TEST_SUITE_P(Modes, ProtectedScoreFile, ::testing::Values(0444, 0400, 0000, 0555, 0464));

// An ordinary user (here nobody, in a child process) whose folder is writable but whose
// file is not, by its owner's bits or because another user owns it: never replaced.
TEST_F(ScoreFile, ProtectedFileRefusesAnOrdinaryUserToo) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user; the other tests already run as one";
  }
  constexpr uid_t NobodyUid = 65534;
  ASSERT_EQ(chown(Dir.Dir().c_str(), NobodyUid, NobodyUid), 0);
  const fs::path own = Dir.Path("own.dat");
  const fs::path foreign = Dir.Path("foreign.dat");
  SaveScores(Table, own);
  SaveScores(Table, foreign);
  ASSERT_EQ(chown(own.c_str(), NobodyUid, NobodyUid), 0);
  ASSERT_EQ(chmod(own.c_str(), 0444), 0);
  // Root's save gave the new file to the folder's owner: made root's again.
  ASSERT_EQ(chown(foreign.c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(foreign.c_str(), 0644), 0);  // root's, not writable for nobody
  const fs::path writable = Dir.Path("writable.dat");
  SaveScores(Table, writable);
  ASSERT_EQ(chown(writable.c_str(), NobodyUid, NobodyUid), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child never returns into the test runner, whatever happens.
    int code = 11;
    try {
      if (setgid(NobodyUid) != 0 || setuid(NobodyUid) != 0) _exit(10);
      int failures = 0;
      for (const fs::path& file : {own, foreign}) {
        try {
          SaveNewBest(2, 3, {4, "Kim"}, file);
        } catch (const TScoreSaveError&) {
          ++failures;
        }
      }
      if (failures == 2 && SaveNewBest(2, 3, {4, "Kim"}, writable)) code = 0;
    } catch (...) {
      code = 12;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not become nobody; 11: wrong outcome; 12: a save failed";
  EXPECT_EQ(Loaded(own), Table);
  EXPECT_EQ(Loaded(foreign), Table);
  EXPECT_EQ(Loaded(writable).At(2, 3), (TScoreEntry{4, "Kim"}));
}

// ---- Temporary files that killed saves left behind.

TEST_F(ScoreFile, SaveRemovesTheTemporaryFilesOfKilledSaves) {
  const fs::path file = Dir.Path("hs.dat");
  SaveScores(Table, file);
  // The fixed name, and the per-process names of builds that saved without a lock.
  for (const char* stale : {".hs.dat.tmp", ".hs.dat.4242-0.tmp", ".hs.dat.17-3.tmp"}) {
    WriteBytes(Dir.Path(stale), "half a file");
  }
  // Not the game's: kept.
  for (const char* other : {".hs.dat.notes.tmp", ".other.dat.1-0.tmp", "hs.dat.1-0.tmp"}) {
    WriteBytes(Dir.Path(other), "someone else's");
  }
  EXPECT_TRUE(SaveNewBest(2, 3, {4, "Kim"}, file));
  EXPECT_EQ(EntryNames(Dir.Dir()), (std::set<std::string>{"hs.dat", ".hs.dat.lock", ".hs.dat.notes.tmp",
                                                          ".other.dat.1-0.tmp", "hs.dat.1-0.tmp"}));
}

// ---- One size limit for writing and reading.

// A table whose signed file takes exactly bytes: 24 entries with long names, the last
// one stretched until the signature line and the lines add up.
TScoreTable TableOfFileSize(std::size_t bytes) {
  TScoreTable table;
  for (int dims = 2; dims <= 4; ++dims) {
    for (int size = 3; size <= 10; ++size) {
      table.At(dims, size) = {dims * 100 + size, std::string(2600, 'n')};
    }
  }
  std::string& last = table.At(4, 10).Name;
  for (;;) {
    const std::size_t now = MakeSignedText(EntryLines(table), SignatureKey).size();
    if (now == bytes) {
      return table;
    }
    last.resize(last.size() + bytes - now, 'm');
  }
}

struct TSizeCase {
  std::size_t Bytes;
  bool Saved;
};

class ScoreFileSize : public ScoreFile, public ::testing::WithParamInterface<TSizeCase> {};

TEST_P(ScoreFileSize, SavesOnlyWhatItReadsBack) {
  const fs::path file = Dir.Path("hs.dat");
  SaveScores(Table, file);
  const std::string before = ReadBytes(file);
  const TScoreTable big = TableOfFileSize(GetParam().Bytes);
  if (GetParam().Saved) {
    SaveScores(big, file);
    EXPECT_EQ(ReadBytes(file).size(), GetParam().Bytes);
    EXPECT_EQ(Loaded(file), big);
  } else {
    EXPECT_THROW(SaveScores(big, file), TScoreSaveError);
    EXPECT_EQ(ReadBytes(file), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Boundary, ScoreFileSize,
                         ::testing::Values(TSizeCase{MaxSignedFileBytes - 1, true},
                                           TSizeCase{MaxSignedFileBytes, true},
                                           TSizeCase{MaxSignedFileBytes + 1, false}));

// A valid file at the limit takes no new record that would make it larger: the record
// is a failed save, and the file keeps loading with all its entries.
TEST_F(ScoreFile, RecordThatWouldPassTheLimitIsRefusedAndTheFileStaysValid) {
  const fs::path file = Dir.Path("hs.dat");
  TScoreTable full = TableOfFileSize(MaxSignedFileBytes);
  full.At(2, 3) = {};  // room for the record, then stretch back to the limit
  std::string& last = full.At(4, 10).Name;
  last.resize(last.size() + MaxSignedFileBytes - MakeSignedText(EntryLines(full), SignatureKey).size(), 'm');
  SaveScores(full, file);
  ASSERT_EQ(ReadBytes(file).size(), MaxSignedFileBytes);
  EXPECT_THROW(SaveNewBest(2, 3, {1, "X"}, file), TScoreSaveError);
  EXPECT_EQ(Loaded(file), full);
}

// ---- The longest time a score holds.

struct TTimeCase {
  int32_t Time;
  bool Saved;
};

class ScoreFileTime : public ScoreFile, public ::testing::WithParamInterface<TTimeCase> {};

TEST_P(ScoreFileTime, StoreTakesTimesUpToTheCapOnly) {
  const fs::path file = Dir.Path("hs.dat");
  TScoreTable table;
  table.At(4, 4) = {GetParam().Time, "T"};
  if (GetParam().Saved) {
    SaveScores(table, file);
    EXPECT_TRUE(SaveNewBest(2, 5, {GetParam().Time, "N"}, file));
    TScoreTable expected = table;
    expected.At(2, 5) = {GetParam().Time, "N"};
    EXPECT_EQ(Loaded(file), expected);
  } else {
    EXPECT_THROW(SaveScores(table, file), TScoreSaveError);
    EXPECT_THROW(SaveNewBest(2, 5, {GetParam().Time, "N"}, file), TScoreSaveError);
    EXPECT_FALSE(fs::exists(file));
  }
}

INSTANTIATE_TEST_SUITE_P(Cap, ScoreFileTime,
                         ::testing::Values(TTimeCase{0, true}, TTimeCase{TScoreEntry::MaxTime, true},
                                           TTimeCase{TScoreEntry::MaxTime + 1, false},
                                           TTimeCase{1000000, false}));

TEST_F(ScoreFile, NameThatWouldSplitItsLineIsRefused) {
  for (const std::string& name : {std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
    EXPECT_THROW(SaveNewBest(2, 3, {4, name}, Dir.Path("hs.dat")), TScoreSaveError);
  }
  EXPECT_FALSE(fs::exists(Dir.Path("hs.dat")));
}

}  // namespace
