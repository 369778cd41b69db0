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

#include <csignal>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "child_wait.h"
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
// and the groups given besides, under umask mask; a uid that is the one running keeps
// its groups.
TOtherSave SaveAs(uid_t uid, const std::vector<gid_t>& groups, const fs::path& file, const TScoreEntry& entry,
                  mode_t mask = 022) {
  TOtherSave result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    int code = 0;
    if (uid != geteuid() &&
        (setgroups(groups.size(), groups.data()) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) {
      _exit(10);
    }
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

// ---- The lock file: readable by all (0644), whatever the umask and the file's bits, so
// that whoever a later chmod of the file lets save can take the lock.

struct TLockCase {
  const char* Name;
  bool FileThere;   // the lock is made beside an existing file, or with the first record
  mode_t FileMode;  // the existing file's bits
  mode_t Umask;
  mode_t NewFileMode;  // the file's bits after the save
};

class LockFileBits : public SharedFolder, public ::testing::WithParamInterface<TLockCase> {};

TEST_P(LockFileBits, LockIsReadableByAllWhateverTheUmask) {
  const TLockCase& c = GetParam();
  if (c.FileThere) {
    SaveScores(Table, File);
    fs::remove(Lock);
    ASSERT_EQ(chmod(File.c_str(), c.FileMode), 0);
  }
  const mode_t previous = umask(c.Umask);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Ann"}, File));
  umask(previous);
  EXPECT_EQ(StatusOf(Lock).Mode, 0644u);
  EXPECT_EQ(StatusOf(File).Mode, c.NewFileMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, LockFileBits,
                         ::testing::Values(TLockCase{"FirstRecordUnderAPrivateUmask", false, 0, 077, 0600},
                                           TLockCase{"FirstRecordUnderAGroupUmask", false, 0, 027, 0640},
                                           TLockCase{"FirstRecordUnderAnOpenUmask", false, 0, 0, 0666},
                                           TLockCase{"GroupFileUnderAPrivateUmask", true, 0664, 077, 0664},
                                           TLockCase{"GroupFileUnderAGroupUmask", true, 0660, 027, 0660},
                                           TLockCase{"PrivateFileUnderAnOpenUmask", true, 0600, 0, 0600},
                                           TLockCase{"ReadOnlyForOthers", true, 0604, 066, 0604}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A lock file that an earlier save made too narrow is the saver's own, of one name: it is
// made readable by all again.
TEST_F(SharedFolder, OwnNarrowLockFileIsMadeReadableByAllAgain) {
  SaveScores(Table, File);
  ASSERT_EQ(chmod(File.c_str(), 0664), 0);
  ASSERT_EQ(chmod(Lock.c_str(), 0600), 0);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Ann"}, File));
  EXPECT_EQ(StatusOf(Lock).Mode, 0644u);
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
  EXPECT_EQ(StatusOf(Lock), (TStatus{Ann, Players, 0644}));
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

// The steps for a folder that players share: a setgid folder of the group, no hs.dat yet.
// Ann saves the first record under umask 077 and gives the group read and write on
// hs.dat, which is all she does; from then on Ben and she save in turn.
TEST_F(SharedFolder, FirstRecordUnderAPrivateUmaskAndOneChmodLetTheGroupSave) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root to save as other users";
  ShareFolder(Ann, 02775);
  ASSERT_EQ(SaveAs(Ann, {Ann, Players}, File, {60, "Ann"}, 077).Error, "");
  EXPECT_EQ(StatusOf(File), (TStatus{Ann, Players, 0600}));
  ASSERT_EQ(chmod(File.c_str(), 0660), 0);  // chmod g+rw hs.dat
  const struct {
    uid_t Player;
    int32_t Time;
  } saves[] = {{Ben, 50}, {Ann, 40}, {Ben, 30}, {Ann, 20}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.Player);
    const TOtherSave done = SaveAs(save.Player, {save.Player, Players}, File, {save.Time, "P"}, 077);
    ASSERT_TRUE(done.Ran);
    EXPECT_EQ(done.Error, "");
  }
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, File));
  EXPECT_EQ(stored.At(2, 3).Time, 20);
  EXPECT_EQ(StatusOf(File), (TStatus{Ann, Players, 0660}));
  EXPECT_EQ(StatusOf(Lock), (TStatus{Ann, Players, 0644}));
}

// The system's save, stopping the process (SIGSTOP) when it reaches step.
class TStopAt : public TSaveEnv {
 public:
  explicit TStopAt(TSaveStep step) : Step(step) {}
  void Reached(TSaveStep step) override {
    if (step == Step) raise(SIGSTOP);
  }

 private:
  TSaveStep Step;
};

// A save whose lock file the umask would leave 0600: until it has its bits no other save
// sees it. Ann's save is held where it has just made the lock file; Ben, of the group,
// saves meanwhile, then Ann's goes on, and both records are kept.
TEST_F(SharedFolder, LockFileInTheMakingLocksNoPlayerOut) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root to save as other users";
  ShareFolder(Ann, 02775);
  PutFile(Ann, Players, 0660);
  const pid_t ann = fork();
  ASSERT_GE(ann, 0);
  if (ann == 0) {
    const gid_t groups[] = {Ann, Players};
    if (setgroups(2, groups) != 0 || setgid(Ann) != 0 || setuid(Ann) != 0) _exit(10);
    umask(077);
    TStopAt stop(TSaveStep::LockMade);
    try {
      _exit(SaveNewBest(2, 4, {30, "Ann"}, File, {}, stop) ? 0 : 11);
    } catch (const TScoreSaveError&) {
      _exit(12);
    }
  }
  const std::optional<int> held = WaitForChild(ann, WUNTRACED);
  ASSERT_TRUE(held && WIFSTOPPED(*held)) << "Ann's save did not stop where it made the lock file";
  const TOtherSave ben = SaveAs(Ben, {Ben, Players}, File, {20, "Ben"}, 077);
  kill(ann, SIGCONT);
  const std::optional<int> ended = WaitForChild(ann);
  ASSERT_TRUE(ben.Ran);
  EXPECT_EQ(ben.Error, "");
  ASSERT_TRUE(ended) << "Ann's save did not end within " << HangLimitText();
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << "status " << *ended;
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, File));
  EXPECT_EQ(stored.At(2, 3), (TScoreEntry{20, "Ben"}));
  EXPECT_EQ(stored.At(2, 4), (TScoreEntry{30, "Ann"}));
  EXPECT_EQ(stored.At(4, 7), (TScoreEntry{300, "Old"}));
  EXPECT_EQ(StatusOf(Lock).Mode, 0644u);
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
  EXPECT_EQ(StatusOf(Lock), (TStatus{Ann, Players, 0644}));
  const TOtherSave ann = SaveAs(Ann, {Ann}, File, {10, "Ann"});
  ASSERT_TRUE(ann.Ran);
  EXPECT_EQ(ann.Error, "");
}

// Root's first record in a folder of Ann's: the file and the lock are hers, with the
// folder's group, as a file that root replaces there stays hers; she saves after root.
// In a folder of root's own they are root's.
TEST_F(SharedFolder, RootsFirstRecordInAPlayersFolderIsHers) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root";
  ShareFolder(Ann, 0755);  // no setgid: a file made there would take root's group
  const mode_t previous = umask(022);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Root"}, File));
  umask(previous);
  EXPECT_EQ(StatusOf(File), (TStatus{Ann, Players, 0644}));
  EXPECT_EQ(StatusOf(Lock), (TStatus{Ann, Players, 0644}));
  const TOtherSave ann = SaveAs(Ann, {Ann}, File, {10, "Ann"});
  ASSERT_TRUE(ann.Ran);
  EXPECT_EQ(ann.Error, "");
}

TEST_F(SharedFolder, RootsFirstRecordInRootsFolderIsRoots) {
  if (!NeedsRoot()) GTEST_SKIP() << "needs root";
  ShareFolder(0, 0755);
  const mode_t previous = umask(022);
  EXPECT_TRUE(SaveNewBest(2, 3, {30, "Root"}, File));
  umask(previous);
  EXPECT_EQ(StatusOf(File), (TStatus{0, 0, 0644}));
  EXPECT_EQ(StatusOf(Lock), (TStatus{0, 0, 0644}));
}

// ---- A file the saver may write but not read: replacing it would lose its records, so
// the save fails, naming it, and leaves it as it is.

struct TUnreadableCase {
  const char* Name;
  mode_t Mode;  // of Ann's file, with the players' group
  uid_t Saver;
  std::vector<gid_t> Groups;
};

class UnreadableFile : public SharedFolder, public ::testing::WithParamInterface<TUnreadableCase> {};

TEST_P(UnreadableFile, IsAFailedSaveThatKeepsEveryRecord) {
  const TUnreadableCase& c = GetParam();
  // Ann is the one running where it is not root.
  const uid_t ann = geteuid() == 0 ? Ann : geteuid();
  if (c.Saver != Ann && !NeedsRoot()) GTEST_SKIP() << "needs root to save as another user";
  Table.At(2, 4) = {40, "Two"};
  Table.At(3, 3) = {50, "Three"};
  Table.At(4, 10) = {60, "Four"};
  SaveScores(Table, File);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(Folder.c_str(), Ann, Players), 0);
    ASSERT_EQ(chown(File.c_str(), Ann, Players), 0);
  }
  ASSERT_EQ(chmod(Folder.c_str(), 0777), 0);
  ASSERT_EQ(chmod(File.c_str(), c.Mode), 0);
  const std::string before = ReadBytes(File);
  const TOtherSave save = SaveAs(c.Saver == Ann ? ann : c.Saver, c.Groups, File, {30, "New"});
  ASSERT_TRUE(save.Ran);
  EXPECT_NE(save.Error.find(Quoted(File) + ": cannot read the file to keep its records: Permission denied"),
            std::string::npos)
      << save.Error;
  EXPECT_EQ(ReadBytes(File), before);
  EXPECT_EQ(StatusOf(File).Mode, c.Mode);
  EXPECT_EQ(EntryNames(Folder), (std::set<std::string>{"hs.dat", ".hs.dat.lock"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, UnreadableFile,
                         ::testing::Values(TUnreadableCase{"OwnerMayOnlyWrite", 0200, Ann, {Ann}},
                                           TUnreadableCase{"GroupMayOnlyWrite", 0620, Ben, {Ben, Players}},
                                           TUnreadableCase{"OthersMayOnlyWrite", 0602, Cy, {Cy}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- A lock file that someone replaced by a hard link to another file: that file has
// the lock file's bits and owners, and a save changes neither.

struct THardLinkCase {
  const char* Name;
  uid_t Saver;
  TStatus Linked;     // the file linked in the lock file's place
  mode_t FileMode;    // Cy's hs.dat
  const char* Error;  // what the save says; empty when it writes
};

class HardLinkedLock : public SharedFolder, public ::testing::WithParamInterface<THardLinkCase> {};

// Cy's folder, open to all, and his hs.dat; he links someone else's file as the lock.
TEST_P(HardLinkedLock, SaveLeavesTheLinkedFileAsItIs) {
  const THardLinkCase& c = GetParam();
  if (!NeedsRoot()) GTEST_SKIP() << "needs root to plant another user's link";
  ShareFolder(Cy, 0777);
  PutFile(Cy, Cy, c.FileMode);
  const fs::path linked = Dir.Path("linked");
  WriteBytes(linked, "someone's own file\n");
  ASSERT_EQ(chown(linked.c_str(), c.Linked.Owner, c.Linked.Group), 0);
  ASSERT_EQ(chmod(linked.c_str(), c.Linked.Mode), 0);
  ASSERT_EQ(link(linked.c_str(), Lock.c_str()), 0);

  const TOtherSave save = SaveAs(c.Saver, {c.Saver}, File, {30, "New"});
  ASSERT_TRUE(save.Ran);
  if (std::string(c.Error).empty()) {
    EXPECT_EQ(save.Error, "");
  } else {
    EXPECT_NE(save.Error.find(Quoted(File) + ": " + c.Error), std::string::npos) << save.Error;
  }
  EXPECT_EQ(StatusOf(linked), c.Linked);
  EXPECT_EQ(ReadBytes(linked), "someone's own file\n");
}

INSTANTIATE_TEST_SUITE_P(
    Savers, HardLinkedLock,
    ::testing::Values(
        THardLinkCase{"RootsFileSavedByRoot", 0, {0, 0, 0666}, 0757, ""},
        THardLinkCase{"PlayersFileSavedByThePlayer", Ann, {Ann, Ann, 0666}, 0604, "the file is read-only"}),
    [](const auto& info) { return std::string(info.param.Name); });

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
