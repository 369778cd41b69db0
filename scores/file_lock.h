// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <filesystem>

// An exclusive lock among everyone who saves a score file: an advisory lock (flock) on a
// lock file beside the file's link target, named ".hs.dat.lock" for "hs.dat". Games whose
// "hs.dat" links to the same file share one lock. The lock file stays; the lock goes with
// the object or with the process, even a killed one. Readers take no lock.
class TScoreFileLock {
 public:
  // How long a save waits for another one before it gives up.
  static constexpr std::chrono::seconds WaitLimit{10};

  // Waits until the lock is held. Throws TScoreSaveError naming file when the lock file
  // cannot be created or opened, or another save holds the lock longer than wait.
  explicit TScoreFileLock(const std::filesystem::path& file, std::chrono::milliseconds wait = WaitLimit);
  ~TScoreFileLock();
  TScoreFileLock(const TScoreFileLock&) = delete;
  TScoreFileLock& operator=(const TScoreFileLock&) = delete;

 private:
  int Fd = -1;
};
