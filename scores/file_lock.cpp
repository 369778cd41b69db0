// SPDX-License-Identifier: MIT
#include "scores/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "scores/file_access.h"
#include "scores/save_error.h"
#include "scores/save_steps.h"

namespace fs = std::filesystem;

namespace {

std::string NotRegular(const fs::path& lock) {
  std::string reason = "\"";
  reason += lock.string();
  reason += "\" is not a regular file";
  return reason;
}

// The lock file, opened read-only (enough for flock, so a lock file that another user
// created, readable but not writable for us, still serves), never following a link and
// never waiting for a FIFO's writer. Created only where none is, so that an existing
// one is never opened with O_CREAT, which protected_regular and protected_fifos refuse
// in shared folders for objects of other users.
TFd OpenLockFile(const TFilePlace& place, const std::string& name, const fs::path& file,
                 const fs::path& shown) {
  constexpr int Flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (int tries = 0; tries < 10; ++tries) {
    TFd fd(openat(place.Folder.Get(), name.c_str(), Flags));
    if (!fd.Valid() && errno == ENOENT) {
      fd = TFd(openat(place.Folder.Get(), name.c_str(), Flags | O_CREAT | O_EXCL, 0666));
    }
    // Made or removed by someone else in between: look again.
    if (!fd.Valid() && (errno == EEXIST || errno == ENOENT)) continue;
    // O_NOFOLLOW's answer for a link.
    if (!fd.Valid() && errno == ELOOP) throw TScoreSaveError(file, NotRegular(shown));
    if (!fd.Valid()) throw TScoreSaveError(file, ErrorText(errno));
    struct stat info = {};
    if (fstat(fd.Get(), &info) != 0) throw TScoreSaveError(file, ErrorText(errno));
    if (!S_ISREG(info.st_mode)) throw TScoreSaveError(file, NotRegular(shown));
    return fd;
  }
  throw TScoreSaveError(file, NotRegular(shown));
}

}  // namespace

TScoreFileLock::TScoreFileLock(const TFilePlace& place, const fs::path& file, const TLockWait& wait) {
  Take(place, file, wait);
}

TScoreFileLock::TScoreFileLock(const fs::path& file, std::chrono::milliseconds wait) {
  Take(PlaceForSaving(file), file, TLockWait{wait, {}});
}

TScoreFileLock::~TScoreFileLock() = default;

void TScoreFileLock::Take(const TFilePlace& place, const fs::path& file, const TLockWait& wait) {
  const std::string name = HiddenName(place.Name, ".lock");
  Fd = OpenLockFile(place, name, file, place.Shown.parent_path() / name);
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
      ReachSaveStep(TSaveStep::LockBusy);
    }
    if (wait.Pause) {
      wait.Pause(PollInterval);
    } else {
      std::this_thread::sleep_for(PollInterval);
    }
  }
  ReachSaveStep(TSaveStep::Locked);
}
