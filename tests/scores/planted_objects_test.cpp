// SPDX-License-Identifier: MIT
// Objects that someone put where a save of hs.dat looks (links to the player's other
// files, to a device node, to a FIFO, to a folder, dangling; a FIFO, a folder, a link, a
// read-only file or a hard link to the player's file as the lock; the same but the hard
// link as the temporary file), in a sticky shared folder (1777, as the system's
// temporary folder), an open one (0777) and the player's own, saved by the user running
// the tests and, when that is root, by another user (nobody). Each save runs in a
// process of its own, killed if it hangs; afterwards every one of the player's other
// files is as it was (contents, owner and bits), a node is still that node, and nothing
// the save made lies outside the shared folder. Devices are nodes made here with mknod,
// never /dev's own.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "child_wait.h"
#include "common/strict.h"
#include "score_printers.h"
#include "scores/score_store.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t NobodyId = 65534;
// Plants the objects in the shared folders: neither the one saving nor those folders'
// owner (root).
constexpr uid_t PlanterId = 4242;
const std::string PreciousBytes = "the player's own notes\n";
// Not the lock file's bits, which a save gives a lock file of its own.
constexpr mode_t PreciousMode = 0600;
// /dev/null's numbers: harmless even for a save that wrote into it.
const dev_t NodeNumber = makedev(1, 3);

enum class TFolder { Sticky, Open, Own };
enum class TSaver { User, Other };

enum class TObject {
  LinkToPlayersFile,
  LinkToDevice,
  LinkToFifo,
  LinkToFolder,
  DanglingLink,
  LockFifo,
  LockFolder,
  LockLink,
  LockReadOnly,
  LockHardLink,
  TempFifo,
  TempFolder,
  TempLink,
  TempReadOnly,
};

enum class TOutcome {
  Written,      // exit 0, the shared folder's hs.dat holds the entry
  Through,      // exit 0, the link's target holds the entry, the link stays
  ForeignLink,  // exit 1: hs.dat "is a link made by another user"
  NotRegular,   // exit 1: the object (or the link's target) "is not a regular file"
  InTheWay,     // exit 1: the temporary file's name "is in the way"
};

struct TPlantCase {
  const char* Name;
  TObject Object;
  TOutcome Own;          // planted by the player in their own folder
  TOutcome Open;         // planted by another user in an open folder
  TOutcome StickyUser;   // ... in a sticky folder, saved by the user running the tests
  TOutcome StickyOther;  // ... in a sticky folder, saved by nobody
};

using O = TOutcome;
// clang-format off
const TPlantCase PlantCases[] = {
  // hs.dat itself. The player's own links are followed (a save writes through them) and
  // lead to no regular file but the player's own; another user's never are.
  {"LinkToPlayersFile", TObject::LinkToPlayersFile, O::Through,    O::ForeignLink, O::ForeignLink, O::ForeignLink},
  {"LinkToDevice",      TObject::LinkToDevice,      O::NotRegular, O::ForeignLink, O::ForeignLink, O::ForeignLink},
  {"LinkToFifo",        TObject::LinkToFifo,        O::NotRegular, O::ForeignLink, O::ForeignLink, O::ForeignLink},
  {"LinkToFolder",      TObject::LinkToFolder,      O::NotRegular, O::ForeignLink, O::ForeignLink, O::ForeignLink},
  {"DanglingLink",      TObject::DanglingLink,      O::Through,    O::ForeignLink, O::ForeignLink, O::ForeignLink},
  // The lock file: never followed nor waited for; a read-only one still serves.
  {"LockFifo",          TObject::LockFifo,          O::NotRegular, O::NotRegular,  O::NotRegular,  O::NotRegular},
  {"LockFolder",        TObject::LockFolder,        O::NotRegular, O::NotRegular,  O::NotRegular,  O::NotRegular},
  {"LockLink",          TObject::LockLink,          O::NotRegular, O::NotRegular,  O::NotRegular,  O::NotRegular},
  {"LockReadOnly",      TObject::LockReadOnly,      O::Written,    O::Written,     O::Written,     O::Written},
  // A hard link serves as the lock; the file it shares with keeps its owner and bits.
  {"LockHardLink",      TObject::LockHardLink,      O::Written,    O::Written,     O::Written,     O::Written},
  // The temporary file's name: removed where the one saving may remove it (not another
  // user's in a sticky folder; a folder never), else in the way.
  {"TempFifo",          TObject::TempFifo,          O::Written,    O::Written,     O::Written,     O::InTheWay},
  {"TempFolder",        TObject::TempFolder,        O::InTheWay,   O::InTheWay,    O::InTheWay,    O::InTheWay},
  {"TempLink",          TObject::TempLink,          O::Written,    O::Written,     O::Written,     O::InTheWay},
  {"TempReadOnly",      TObject::TempReadOnly,      O::Written,    O::Written,     O::Written,     O::InTheWay},
};
// clang-format on

TOutcome Expected(const TPlantCase& c, TFolder folder, TSaver saver) {
  switch (folder) {
    case TFolder::Own:
      return c.Own;
    case TFolder::Open:
      return c.Open;
    case TFolder::Sticky:
      break;
  }
  return saver == TSaver::User ? c.StickyUser : c.StickyOther;
}

// How the one saving ended.
struct TSaveRun {
  bool InTime = false;
  int Exit = -1;       // -1: not a normal exit
  std::string Errors;  // its standard error, or what hung
};

// A copy of score_client beside errors, for another user to run: the build tree may lie
// in a folder only its owner can enter (a clone in root's home, or under mktemp -d).
fs::path ClientCopy(const fs::path& errors) {
  const fs::path copy = errors.parent_path() / "score_client";
  if (!fs::exists(copy)) {
    fs::copy_file(VORTELL_SCORE_CLIENT, copy);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  return copy;
}

// score_client saving {2, 3, 30, "Ann"} into file as uid, standard error kept in
// errors; killed when it hangs (ChildHangLimit).
TSaveRun SaveAs(uid_t uid, const fs::path& file, const fs::path& errors) {
  TSaveRun run;
  const std::string client = ClientCopy(errors).string();
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(120);
    if (uid != geteuid() && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(121);
    execl(client.c_str(), client.c_str(), file.c_str(), "2", "3", "30", "Ann", nullptr);
    _exit(122);
  }
  const std::optional<int> status = WaitForChild(child);
  if (!status) {
    run.Errors = "the save hung: score_client saving into " + file.string() + " as uid " +
                 std::to_string(uid) + " was still running after " + HangLimitText() + " and was killed";
    return run;
  }
  run.InTime = true;
  run.Exit = WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  run.Errors = ReadBytes(errors);
  return run;
}

class PlantedObject : public ::testing::TestWithParam<std::tuple<TPlantCase, TFolder, TSaver>> {
 protected:
  void SetUp() override {
    const auto& [c, folder, saver] = GetParam();
    const bool root = geteuid() == 0;
    const bool needsRoot =
        saver == TSaver::Other || folder != TFolder::Own || c.Object == TObject::LinkToDevice;
    if (needsRoot && !root) {
      if (StrictRun()) FAIL() << "under VORTELL_STRICT=1 the tests run as root, which this case needs";
      GTEST_SKIP() << "needs root: another user, another owner or a device node";
    }
    Saver = saver == TSaver::User ? geteuid() : NobodyId;
    // Another user's objects in the shared folders; the player's own in their folder.
    Planter = folder == TFolder::Own ? Saver : PlanterId;
    ASSERT_EQ(chmod(Dir.Dir().c_str(), 0755), 0);
    ASSERT_NO_FATAL_FAILURE(MakePlayersFiles());
    ASSERT_EQ(mkdir(Shared().c_str(), 0700), 0);
    const mode_t mode = folder == TFolder::Sticky ? 01777 : folder == TFolder::Open ? 0777 : 0755;
    ASSERT_EQ(chmod(Shared().c_str(), mode), 0);
    if (folder == TFolder::Own) Own(Shared(), Saver);
    Plant(c.Object);
  }

  fs::path Home() const { return Dir.Path("home"); }
  fs::path Nodes() const { return Dir.Path("nodes"); }
  fs::path Shared() const { return Dir.Path("shared"); }
  fs::path File() const { return Shared() / "hs.dat"; }

  static void Own(const fs::path& path, uid_t uid) { ASSERT_EQ(lchown(path.c_str(), uid, uid), 0) << path; }

  // The player's other files: a private folder with a file of notes, and a folder with
  // a device node, a FIFO and a folder, all the player's.
  void MakePlayersFiles() {
    ASSERT_EQ(mkdir(Home().c_str(), 0700), 0);
    WriteBytes(Home() / "precious", PreciousBytes);
    ASSERT_EQ(chmod((Home() / "precious").c_str(), PreciousMode), 0);
    ASSERT_EQ(mkdir(Nodes().c_str(), 0755), 0);
    if (geteuid() == 0) {
      ASSERT_EQ(mknod((Nodes() / "device").c_str(), S_IFCHR | 0666, NodeNumber), 0);
    }
    ASSERT_EQ(mkfifo((Nodes() / "fifo").c_str(), 0666), 0);
    ASSERT_EQ(mkdir((Nodes() / "folder").c_str(), 0755), 0);
    WriteBytes(Nodes() / "folder" / "keep", "kept");
    for (const fs::path& path :
         {Home(), Home() / "precious", Nodes(), Nodes() / "fifo", Nodes() / "folder"}) {
      ASSERT_NO_FATAL_FAILURE(Own(path, Saver));
    }
  }

  void PlantLink(const fs::path& at, const fs::path& to) {
    fs::create_symlink(to, at);
    ASSERT_NO_FATAL_FAILURE(Own(at, Planter));
  }

  void Plant(TObject object) {
    const fs::path lock = Shared() / ".hs.dat.lock";
    const fs::path temp = Shared() / ".hs.dat.tmp";
    switch (object) {
      case TObject::LinkToPlayersFile:
        return PlantLink(File(), Home() / "precious");
      case TObject::LinkToDevice:
        return PlantLink(File(), Nodes() / "device");
      case TObject::LinkToFifo:
        return PlantLink(File(), Nodes() / "fifo");
      case TObject::LinkToFolder:
        return PlantLink(File(), Nodes() / "folder");
      case TObject::DanglingLink:
        return PlantLink(File(), Home() / "new.dat");
      case TObject::LockLink:
        return PlantLink(lock, Home() / "precious");
      case TObject::TempLink:
        return PlantLink(temp, Home() / "precious");
      case TObject::LockFifo:
      case TObject::TempFifo:
        return PlantFifo(object == TObject::LockFifo ? lock : temp);
      case TObject::LockFolder:
      case TObject::TempFolder:
        return PlantFolder(object == TObject::LockFolder ? lock : temp);
      case TObject::LockReadOnly:
      case TObject::TempReadOnly:
        return PlantReadOnly(object == TObject::LockReadOnly ? lock : temp);
      case TObject::LockHardLink:
        // Made by the one running, who may link anything: a hard link has no owner.
        ASSERT_EQ(link((Home() / "precious").c_str(), lock.c_str()), 0);
        return;
    }
  }
  void PlantFifo(const fs::path& at) {
    ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
    ASSERT_NO_FATAL_FAILURE(Own(at, Planter));
  }
  void PlantFolder(const fs::path& at) {
    ASSERT_EQ(mkdir(at.c_str(), 0777), 0);
    ASSERT_NO_FATAL_FAILURE(Own(at, Planter));
  }
  void PlantReadOnly(const fs::path& at) {
    WriteBytes(at, "someone's file\n");
    ASSERT_EQ(chmod(at.c_str(), 0444), 0);
    ASSERT_NO_FATAL_FAILURE(Own(at, Planter));
  }

  // Where a written-through entry lands.
  fs::path LinkTarget() const {
    return std::get<0>(GetParam()).Object == TObject::DanglingLink ? Home() / "new.dat" : Home() / "precious";
  }

  // What a refusal names, in double quotes.
  std::string RefusalText(TOutcome outcome) const {
    const TObject object = std::get<0>(GetParam()).Object;
    switch (outcome) {
      case TOutcome::ForeignLink:
        return Quoted(File()) + " is a link made by another user";
      case TOutcome::InTheWay:
        return Quoted(Shared() / ".hs.dat.tmp") + " is in the way";
      case TOutcome::NotRegular:
        break;
      default:
        return "";
    }
    const fs::path named = object == TObject::LinkToDevice   ? Nodes() / "device"
                           : object == TObject::LinkToFifo   ? Nodes() / "fifo"
                           : object == TObject::LinkToFolder ? Nodes() / "folder"
                                                             : Shared() / ".hs.dat.lock";
    return Quoted(named) + " is not a regular file";
  }

  TTempDir Dir;
  uid_t Saver = 0;
  uid_t Planter = 0;
};

TEST_P(PlantedObject, SaveEndsInTimeAndTouchesNothingOfThePlayers) {
  const auto& [c, folder, saver] = GetParam();
  const TOutcome expected = Expected(c, folder, saver);
  const TSaveRun run = SaveAs(Saver, File(), Dir.Path("errors.txt"));
  ASSERT_TRUE(run.InTime) << run.Errors;

  const TScoreTable entry = [] {
    TScoreTable table;
    table.At(2, 3) = {30, "Ann"};
    return table;
  }();
  if (expected == TOutcome::Written || expected == TOutcome::Through) {
    EXPECT_EQ(run.Exit, 0) << run.Errors;
    TScoreTable stored;
    EXPECT_TRUE(LoadScores(stored, expected == TOutcome::Through ? LinkTarget() : File()));
    EXPECT_EQ(stored, entry);
  } else {
    EXPECT_EQ(run.Exit, 1) << run.Errors;
    EXPECT_NE(run.Errors.find(RefusalText(expected)), std::string::npos)
        << "expected " << RefusalText(expected) << "\ngot: " << run.Errors;
  }
  if (c.Object <= TObject::DanglingLink) {
    EXPECT_TRUE(fs::is_symlink(File())) << "the link was replaced";
  }

  // Every other file of the player's as it was, and nothing new beside them.
  const bool throughToPrecious = expected == TOutcome::Through && c.Object == TObject::LinkToPlayersFile;
  const bool throughToNew = expected == TOutcome::Through && c.Object == TObject::DanglingLink;
  if (!throughToPrecious) {
    EXPECT_EQ(ReadBytes(Home() / "precious"), PreciousBytes);
  }
  struct stat precious = {};
  ASSERT_EQ(lstat((Home() / "precious").c_str(), &precious), 0);
  EXPECT_EQ(precious.st_uid, Saver);
  EXPECT_EQ(precious.st_gid, Saver);
  EXPECT_EQ(precious.st_mode & 07777, PreciousMode);
  // A save through the player's own link works in the target's folder, lock included.
  std::set<std::string> homeNames = {"precious"};
  if (throughToPrecious) homeNames.insert(".precious.lock");
  if (throughToNew) homeNames.insert({"new.dat", ".new.dat.lock"});
  EXPECT_EQ(EntryNames(Home()), homeNames);
  struct stat info = {};
  if (geteuid() == 0) {
    ASSERT_EQ(lstat((Nodes() / "device").c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, NodeNumber);
  }
  ASSERT_EQ(lstat((Nodes() / "fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(ReadBytes(Nodes() / "folder" / "keep"), "kept");
  EXPECT_EQ(EntryNames(Nodes() / "folder"), std::set<std::string>{"keep"});
  EXPECT_EQ(EntryNames(Nodes()).size(), geteuid() == 0 ? 3u : 2u);
  // A refused object is left as it is.
  if (expected == TOutcome::NotRegular && c.Object >= TObject::LockFifo) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(Shared() / ".hs.dat.lock")));
  }
  if (expected == TOutcome::InTheWay) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(Shared() / ".hs.dat.tmp")));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<TPlantCase, TFolder, TSaver>>& info) {
  const auto& [c, folder, saver] = info.param;
  const char* folderName = folder == TFolder::Sticky ? "Sticky" : folder == TFolder::Open ? "Open" : "Own";
  return std::string(c.Name) + "_In" + folderName + "Folder_By" + (saver == TSaver::User ? "User" : "Nobody");
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedObject,
                         ::testing::Combine(::testing::ValuesIn(PlantCases),
                                            ::testing::Values(TFolder::Sticky, TFolder::Open, TFolder::Own),
                                            ::testing::Values(TSaver::User, TSaver::Other)),
                         CaseName);

// The other half of the rule: in a shared folder, a link made by the folder's owner is
// the folder owner's choice, as the kernel's protected_symlinks has it, and is followed.
TEST(PlantedObjectRule, LinkMadeByTheFoldersOwnerIsFollowed) {
  if (geteuid() != 0) {
    if (StrictRun()) FAIL() << "under VORTELL_STRICT=1 the tests run as root, which this test needs";
    GTEST_SKIP() << "needs root to save as another user";
  }
  TTempDir dir;
  ASSERT_EQ(chmod(dir.Dir().c_str(), 0755), 0);
  const fs::path home = dir.Path("home");
  const fs::path shared = dir.Path("shared");
  fs::create_directory(home);
  ASSERT_EQ(chown(home.c_str(), NobodyId, NobodyId), 0);
  fs::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  fs::create_symlink(home / "scores.dat", shared / "hs.dat");  // root's, as the folder is

  const TSaveRun run = SaveAs(NobodyId, shared / "hs.dat", dir.Path("errors.txt"));
  ASSERT_TRUE(run.InTime) << run.Errors;
  EXPECT_EQ(run.Exit, 0) << run.Errors;
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, home / "scores.dat"));
  EXPECT_EQ(stored.At(2, 3), (TScoreEntry{30, "Ann"}));
}

}  // namespace
