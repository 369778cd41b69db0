// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "scores/file_place.h"
#include "scores/save_env.h"

// How a save waits for another save's lock.
struct TLockWait {
  // How long a save waits for another one before it gives up.
  static constexpr std::chrono::seconds DefaultLimit{10};

  std::chrono::milliseconds Limit = DefaultLimit;
  // Called between two tries to take the lock, for about the time given; when empty,
  // the thread sleeps. A window passes one that runs its event loop meanwhile, so that
  // it goes on painting and answering screen readers while it waits.
  std::function<void(std::chrono::milliseconds)> Pause;
};

// An exclusive lock among everyone who saves a score file: an advisory lock (flock) on a
// lock file in the file's folder, named ".hs.dat.lock" for "hs.dat". Games whose
// "hs.dat" links to the same file share one lock. The lock file stays; the lock goes with
// the object or with the process, even a killed one. Readers take no lock.
//
// Everyone who may save the file must be able to take its lock, and reading the lock
// file is enough for that: it is made readable by all (0644) whatever the umask of the
// one who makes it, and for root with the owners a file root makes there gets
// (OwnersToGive). A lock file that holds another name too (a hard link) is never
// changed; one of the saver's own of one name is given those bits again.
class TScoreFileLock {
 public:
  static constexpr std::chrono::seconds WaitLimit = TLockWait::DefaultLimit;

  // Waits until the lock beside the file at place is held, telling env of the steps
  // LockMade, LockBusy and Locked. Throws TScoreSaveError naming file when the lock file cannot be
  // created or opened (the reason names the lock file), is anything but a regular file
  // (a link, a FIFO, a folder: it is never followed nor waited for), or another save
  // holds the lock longer than wait.Limit.
  TScoreFileLock(const TFilePlace& place, const std::filesystem::path& file, const TLockWait& wait = {},
                 TSaveEnv& env = TSaveEnv::Default());
  // The same for the place PlaceForSaving(file) finds.
  explicit TScoreFileLock(const std::filesystem::path& file, std::chrono::milliseconds wait = WaitLimit);
  ~TScoreFileLock();
  TScoreFileLock(const TScoreFileLock&) = delete;
  TScoreFileLock& operator=(const TScoreFileLock&) = delete;

 private:
  void Take(const TFilePlace& place, const std::filesystem::path& file, const TLockWait& wait, TSaveEnv& env);

  TFd Fd;
};
