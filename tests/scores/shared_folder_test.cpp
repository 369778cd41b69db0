// SPDX-License-Identifier: MIT
// A score file that several users save into: the lock file lets every one of them take
// the lock whatever the umask of the one who made it, a save keeps the file's group
// (and for root its owner), and root follows no link but its own. The other users are
// ids with no account, taken on by a child process; those cases need root, as .ci/run has.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/strict.h"
#include "score_printers.h"
#include "scores/score_store.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t Ann = 4301;      // the file's owner
constexpr uid_t Ben = 4302;      // another player of the group
constexpr uid_t Cy = 4303;       // a user outside the group
constexpr gid_t Players = 4300;  // the group of the shared folder

struct TStatus {
  uid_t Owner;
  gid_t Group;
  mode_t Mode;
  bool operator==(const TStatus&) const = default;
};

void PrintTo(const TStatus& status, std::ostream* out) {
  *out << status.Owner << ":" << status.Group << " 0" << std::oct << status.Mode << std::dec;
}

TStatus StatusOf(const fs::path& file) {
  struct stat info = {};
  EXPECT_EQ(lstat(file.c_str(), &info), 0) << file;
  return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

// How a save by another user ended: its error's text, empty when it wrote.
struct TOtherSave {
  bool Ran = false;
  std::string Error;
};

// SaveNewBest(2, 3, entry, file) in a child process that is uid, with uid as its group
// and the groups given besides, under umask mask.
TOtherSave SaveAs(uid_t uid, const std::vector<gid_t>& groups, const fs::path& file, const TScoreEntry& entry,
                  mode_t mask = 022) {
  TOtherSave result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    int code = 0;
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(10);
    umask(mask);
    try {
      SaveNewBest(2, 3, entry, file);
    } catch (const TScoreSaveError& error) {
      const std::string text = error.what();
      code = write(pipeFds[1], text.data(), text.size()) < 0 ? 11 : 0;
    }
    _exit(code);
  }
  close(pipeFds[1]);
  char buffer[512];
  ssize_t got = 0;
  while (child > 0 && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    result.Error.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  result.Ran =
      child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    Table.At(4, 7) = {300, "Old"};
    if (geteuid() == 0) {
      ASSERT_EQ(chmod(Dir.Dir().c_str(), 0755), 0);
      fs::create_directory(Folder);
    } else {
      fs::create_directory(Folder);
    }
  }

  // Skips (fails under VORTELL_STRICT=1) where other users are needed.
  bool NeedsRoot() {
    if (geteuid() == 0) return true;
    if (StrictRun()) ADD_FAILURE() << "under VORTELL_STRICT=1 the tests run as root, which this test needs";
    return false;
  }

  // The folder, owned by owner and the players' group, with mode bits.
  void ShareFolder(uid_t owner, mode_t mode) {
    ASSERT_EQ(chown(Folder.c_str(), owner, Players), 0);
    ASSERT_EQ(chmod(Folder.c_str(), mode), 0);
  }

  // hs.dat holding Table, owned as given.
  void PutFile(uid_t owner, gid_t group, mode_t mode) {
    SaveScores(Table, File);
    fs::remove(Lock);
    ASSERT_EQ(chown(File.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(File.c_str(), mode), 0);
  }

  TTempDir Dir;
  fs::path Folder = Dir.Path("shared");
  fs::path File = Folder / "hs.dat";
  fs::path Lock = Folder / ".hs.dat.lock";
  TScoreTable Table;
};

// ---- The lock file: made with the bits of the file it guards, not the saver's umask.

struct TLockCase {
  const char* Name;
  mode_t FileMode;
  mode_t Umask;
};

class LockFileBits : public SharedFolder, public ::testing::WithParamInterface<TLockCase> {};

TEST_P(LockFileBits, LockTakesTheFilesBitsWhateverTheUmask) {
  const TLockCase& c = GetParam();
  SaveScores(Table, File);
  fs::remove(Lock);
  ASSERT_EQ(chmod(File.c_str(), c.FileMode), 0);
  const mode_t previous = umask(c.Umask);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Ann"}, File));
  umask(previous);
  EXPECT_EQ(StatusOf(Lock).Mode, c.FileMode);
  EXPECT_EQ(StatusOf(File).Mode, c.FileMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, LockFileBits,
                         ::testing::Values(TLockCase{"GroupFileUnderAPrivateUmask", 0664, 077},
                                           TLockCase{"ReadableFileUnderAPrivateUmask", 0644, 077},
                                           TLockCase{"GroupFileUnderAGroupUmask", 0660, 027},
                                           TLockCase{"PrivateFileUnderAnOpenUmask", 0600, 0},
                                           TLockCase{"ReadOnlyForOthers", 0604, 066}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A lock file that an earlier save made too narrow is the saver's own: it is given the
// file's bits again.
TEST_F(SharedFolder, OwnNarrowLockFileIsGivenTheFilesBits) {
  SaveScores(Table, File);
  ASSERT_EQ(chmod(File.c_str(), 0664), 0);
  ASSERT_EQ(chmod(Lock.c_str(), 0600), 0);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Ann"}, File));
  EXPECT_EQ(StatusOf(Lock).Mode, 0664u);
}

// Made before any file is there, the lock file has what the umask leaves, as the file
// the same save then makes.
TEST_F(SharedFolder, LockWithoutAFileTakesWhatTheUmaskLeavesAsTheNewFileDoes) {
  const mode_t previous = umask(027);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Ann"}, File));
  umask(previous);
  EXPECT_EQ(StatusOf(Lock).Mode, 0640u);
  EXPECT_EQ(StatusOf(File).Mode, 0640u);
}

// Ann's lock file, which Ben may not read: his save fails, and says which file and why.
TEST_F(SharedFolder, LockFileThatCannotBeOpenedIsAFailedSaveNamingIt) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root to save as another user";
  ShareFolder(Ann, 0777);
  PutFile(Ann, Players, 0666);
  WriteBytes(Lock, "");
  ASSERT_EQ(chown(Lock.c_str(), Ann, Ann), 0);
  ASSERT_EQ(chmod(Lock.c_str(), 0600), 0);
  const TOtherSave save = SaveAs(Ben, {Ben}, File, {30, "Ben"});
  ASSERT_TRUE(save.Ran);
  EXPECT_NE(
      save.Error.find(Quoted(File) + ": cannot open the lock file " + Quoted(Lock) + ": Permission denied"),
      std::string::npos)
      << save.Error;
}

// Ann saves first under umask 077 in the group's setgid folder; Ben, of the group, saves
// next under the same umask, and Ann after him again.
TEST_F(SharedFolder, PrivateUmaskLocksNoPlayerOfTheGroupOut) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root to save as other users";
  ShareFolder(Ann, 02775);
  PutFile(Ann, Players, 0664);
  const TOtherSave first = SaveAs(Ann, {Ann, Players}, File, {30, "Ann"}, 077);
  ASSERT_TRUE(first.Ran);
  EXPECT_EQ(first.Error, "");
  EXPECT_EQ(StatusOf(Lock), (TStatus{Ann, Players, 0664}));
  const TOtherSave second = SaveAs(Ben, {Ben, Players}, File, {20, "Ben"}, 077);
  ASSERT_TRUE(second.Ran);
  EXPECT_EQ(second.Error, "");
  const TOtherSave third = SaveAs(Ann, {Ann, Players}, File, {10, "Ann"}, 077);
  ASSERT_TRUE(third.Ran);
  EXPECT_EQ(third.Error, "");
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, File));
  EXPECT_EQ(stored.At(2, 3), (TScoreEntry{10, "Ann"}));
  EXPECT_EQ(stored.At(4, 7), (TScoreEntry{300, "Old"}));
}

// ---- Owner and group of the file a save replaces.

// A folder without setgid: Ben's save keeps the players' group, so Ann, whose file it
// was, goes on saving through the group's write bit.
TEST_F(SharedFolder, GroupIsKeptWhenTheSaverIsAMember) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root to save as other users";
  ShareFolder(Ann, 0775);
  PutFile(Ann, Players, 0664);
  const TOtherSave ben = SaveAs(Ben, {Ben, Players}, File, {20, "Ben"});
  ASSERT_TRUE(ben.Ran);
  EXPECT_EQ(ben.Error, "");
  EXPECT_EQ(StatusOf(File), (TStatus{Ben, Players, 0664}));
  const TOtherSave ann = SaveAs(Ann, {Ann, Players}, File, {10, "Ann"});
  ASSERT_TRUE(ann.Ran);
  EXPECT_EQ(ann.Error, "");
  EXPECT_EQ(StatusOf(File), (TStatus{Ann, Players, 0664}));
}

// Cy is not of the group, which the kernel then does not let him give: the file is his,
// as any file he makes, and the save goes through.
TEST_F(SharedFolder, GroupOfAnOutsiderIsHisOwn) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root to save as another user";
  ShareFolder(Ann, 0777);
  PutFile(Ann, Players, 0666);
  const TOtherSave cy = SaveAs(Cy, {Cy}, File, {20, "Cy"});
  ASSERT_TRUE(cy.Ran);
  EXPECT_EQ(cy.Error, "");
  EXPECT_EQ(StatusOf(File), (TStatus{Cy, Cy, 0666}));
}

// Root saving in Ann's folder leaves her file (and the lock it makes) hers: she saves
// after root as before.
TEST_F(SharedFolder, RootKeepsTheOwnerAndGroup) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root";
  ShareFolder(Ann, 0755);
  PutFile(Ann, Players, 0640);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Root"}, File));
  EXPECT_EQ(StatusOf(File), (TStatus{Ann, Players, 0640}));
  EXPECT_EQ(StatusOf(Lock), (TStatus{Ann, Players, 0640}));
  const TOtherSave ann = SaveAs(Ann, {Ann}, File, {10, "Ann"});
  ASSERT_TRUE(ann.Ran);
  EXPECT_EQ(ann.Error, "");
}

// ---- Root's links.

// In Ann's folder, a link hs.dat that Ann made to a file of root's: root's save refuses it
// and names it, and the file stays root's as it was; a link that root made there is
// followed.
TEST_F(SharedFolder, RootFollowsNoLinkThatRootDidNotMake) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root";
  ShareFolder(Ann, 0755);
  const fs::path rootsFile = Dir.Path("roots.conf");
  const std::string rootsBytes = "root's own settings\n";
  WriteBytes(rootsFile, rootsBytes);
  fs::create_symlink("../roots.conf", File);
  ASSERT_EQ(lchown(File.c_str(), Ann, Ann), 0);
  try {
    SaveNewBest(2, 3, {30, "Root"}, File);
    ADD_FAILURE() << "root wrote through another user's link";
  } catch (const TScoreSaveError& error) {
    EXPECT_NE(std::string(error.what()).find(Quoted(File) + " is a link made by another user"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(ReadBytes(rootsFile), rootsBytes);

  ASSERT_EQ(lchown(File.c_str(), 0, 0), 0);
  fs::remove(rootsFile);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Root"}, File));
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, rootsFile));
  EXPECT_EQ(stored.At(2, 3), (TScoreEntry{30, "Root"}));
  EXPECT_TRUE(fs::is_symlink(File));
}

}  // namespace
