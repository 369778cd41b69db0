// SPDX-License-Identifier: MIT
#include "scores/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "scores/file_access.h"
#include "scores/save_error.h"
#include "scores/save_steps.h"

namespace fs = std::filesystem;

TScoreFileLock::TScoreFileLock(const fs::path& file, std::chrono::milliseconds wait) {
  const fs::path lockPath = HiddenSibling(LinkTarget(file), ".lock");
  // Read-only is enough for flock, so a lock file that another user created (readable,
  // not writable for us) still serves.
  Fd = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (Fd < 0) {
    throw TScoreSaveError(file, ErrorText(errno));
  }
  // Polled rather than blocking, so that a stopped or hung holder costs a report with a
  // chance to retry instead of a window that never answers.
  constexpr std::chrono::milliseconds PollInterval{10};
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (flock(Fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    if ((code != EWOULDBLOCK && code != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      close(Fd);
      Fd = -1;
      throw TScoreSaveError(file, code == EWOULDBLOCK ? "another game is saving into it" : ErrorText(code));
    }
    std::this_thread::sleep_for(PollInterval);
  }
  ReachSaveStep(TSaveStep::Locked);
}

TScoreFileLock::~TScoreFileLock() {
  if (Fd >= 0) {
    close(Fd);
  }
}
