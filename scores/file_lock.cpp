// SPDX-License-Identifier: MIT
#include "scores/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <thread>

#include "scores/file_access.h"
#include "scores/file_owners.h"
#include "scores/save_error.h"

namespace fs = std::filesystem;

namespace {

std::string NotRegular(const fs::path& lock) { return Quoted(lock) + " is not a regular file"; }

std::string CannotOpen(const char* what, const fs::path& lock, int code) {
  return std::string(what) + " the lock file " + Quoted(lock) + ": " + ErrorText(code);
}

// The lock file's bits, set outright whatever the umask of whoever saves first: reading
// the lock file is all it takes to take the lock, and everyone who may save the file must
// be able to, also the players whom a later chmod of the file lets in. It holds nothing,
// so whoever may open it gains no more than a save's wait.
constexpr mode_t LockBits = 0644;

// Read-only is enough for flock, so a lock file that another user created, readable but
// not writable for us, still serves; a link is never followed nor a FIFO waited for.
constexpr int LockFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Whether a lock file that was there, opened without following a link, may be given bits
// and owners: where that changes no other file, a regular file of the saver's with one
// name. A hard link that someone put there shares its bits and owners with another file,
// which must stay as it is. One that this save makes is always shared.
bool MayShare(const struct stat& lock) {
  return S_ISREG(lock.st_mode) && lock.st_nlink == 1 && lock.st_uid == geteuid();
}

// Gives the lock file LockBits and the owners a new file beside the score file gets
// (for root, the owners of the file it guards, or of a player's folder): so too for a
// lock file made by a build that gave it the umask's bits.
bool Share(const TFilePlace& place, int lockFd, const struct stat& lock) {
  struct stat guarded = {};
  const bool fileThere =
      fstatat(place.Folder.Get(), place.Name.c_str(), &guarded, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(guarded.st_mode);
  if (!GiveOwners(lockFd, lock, OwnersToGive(place, fileThere ? &guarded : nullptr))) return false;
  return (lock.st_mode & 07777) == LockBits || fchmod(lockFd, LockBits) == 0;
}

// A new lock file at name, made whole before it appears: an unnamed file (O_TMPFILE) is
// given its bits and owners and then linked in, so that a save opening it at once is
// never refused by the bits the umask left. Where the file system or a missing /proc
// allows no unnamed file, it is made in place and shared right after. Returns nothing
// when someone else made it first; throws on failure.
std::optional<TFd> MakeLockFile(const TFilePlace& place, const std::string& name, const fs::path& file,
                                const fs::path& shown, TSaveEnv& env) {
  const auto share = [&](TFd& fd) {
    struct stat info = {};
    if (fstat(fd.Get(), &info) != 0 || !Share(place, fd.Get(), info)) {
      throw TScoreSaveError(file, CannotOpen("cannot share", shown, errno));
    }
  };
  TFd unnamed(openat(place.Folder.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, LockBits));
  if (!unnamed.Valid() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    throw TScoreSaveError(file, CannotOpen("cannot create", shown, errno));
  }
  if (unnamed.Valid()) {
    env.Reached(TSaveStep::LockMade);
    share(unnamed);
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed.Get());
    const int linked = linkat(AT_FDCWD, self.c_str(), place.Folder.Get(), name.c_str(), AT_SYMLINK_FOLLOW);
    if (linked == 0) return unnamed;
    if (errno == EEXIST) return std::nullopt;
  }
  TFd fd(openat(place.Folder.Get(), name.c_str(), LockFlags | O_CREAT | O_EXCL, LockBits));
  if (!fd.Valid() && errno == EEXIST) return std::nullopt;
  if (!fd.Valid()) throw TScoreSaveError(file, CannotOpen("cannot create", shown, errno));
  env.Reached(TSaveStep::LockMade);
  share(fd);
  return fd;
}

// The lock file, opened with LockFlags. Created only where none is, so that an existing
// one is never opened with O_CREAT, which protected_regular and protected_fifos refuse
// in shared folders for objects of other users.
TFd OpenLockFile(const TFilePlace& place, const std::string& name, const fs::path& file,
                 const fs::path& shown, TSaveEnv& env) {
  for (int tries = 0; tries < 10; ++tries) {
    TFd fd(openat(place.Folder.Get(), name.c_str(), LockFlags));
    if (!fd.Valid() && errno == ENOENT) {
      std::optional<TFd> made = MakeLockFile(place, name, file, shown, env);
      if (made) return std::move(*made);
      continue;  // made by someone else in between: look again
    }
    // O_NOFOLLOW's answer for a link.
    if (!fd.Valid() && errno == ELOOP) throw TScoreSaveError(file, NotRegular(shown));
    if (!fd.Valid()) throw TScoreSaveError(file, CannotOpen("cannot open", shown, errno));
    struct stat info = {};
    if (fstat(fd.Get(), &info) != 0) throw TScoreSaveError(file, CannotOpen("cannot open", shown, errno));
    if (!S_ISREG(info.st_mode)) throw TScoreSaveError(file, NotRegular(shown));
    if (MayShare(info) && !Share(place, fd.Get(), info)) {
      throw TScoreSaveError(file, CannotOpen("cannot share", shown, errno));
    }
    return fd;
  }
  throw TScoreSaveError(file, NotRegular(shown));
}

}  // namespace

TScoreFileLock::TScoreFileLock(const TFilePlace& place, const fs::path& file, const TLockWait& wait,
                               TSaveEnv& env) {
  Take(place, file, wait, env);
}

TScoreFileLock::TScoreFileLock(const fs::path& file, std::chrono::milliseconds wait) {
  Take(PlaceForSaving(file), file, TLockWait{wait, {}}, TSaveEnv::Default());
}

TScoreFileLock::~TScoreFileLock() = default;

void TScoreFileLock::Take(const TFilePlace& place, const fs::path& file, const TLockWait& wait,
                          TSaveEnv& env) {
  const std::string name = HiddenName(place.Name, ".lock");
  Fd = OpenLockFile(place, name, file, place.Shown.parent_path() / name, env);
  // Tried without blocking, and paused between tries, so that a stopped or hung holder
  // costs a report with a chance to retry instead of a window that never answers.
  constexpr std::chrono::milliseconds PollInterval{10};
  const auto deadline = std::chrono::steady_clock::now() + wait.Limit;
  bool waiting = false;
  while (flock(Fd.Get(), LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    if ((code != EWOULDBLOCK && code != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      Fd = TFd();
      throw TScoreSaveError(file, code == EWOULDBLOCK ? "another game is saving into it" : ErrorText(code));
    }
    if (!waiting) {
      waiting = true;
      env.Reached(TSaveStep::LockBusy);
    }
    if (wait.Pause) {
      wait.Pause(PollInterval);
    } else {
      std::this_thread::sleep_for(PollInterval);
    }
  }
  env.Reached(TSaveStep::Locked);
}
