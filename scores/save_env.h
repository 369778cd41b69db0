// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstddef>

// The points a save passes, in order. A save killed before Renamed leaves the old file,
// one killed after it the new one; either way the next save removes what is left over.
enum class TSaveStep {
  LockMade,     // this save made the lock file, which no one else sees until it has its bits
  LockBusy,     // another save holds the lock; this one waits for it (reached once)
  Locked,       // the lock beside the file is held; nothing is read or written yet
  TempCreated,  // the temporary file exists, still empty
  TempWritten,  // the temporary file holds the whole new contents, flushed to disk
  Renamed,      // the temporary file has replaced the score file
};

// What a save asks of the world besides its path walk: the system calls that put the
// new contents on disk, and word of each step it reaches. A save is given one where it
// is made; Default() is the system itself. A test passes its own to stop a saving
// process at a chosen step, or to make a write or the flush fail as a disk can.
class TSaveEnv {
 public:
  TSaveEnv() = default;
  TSaveEnv(const TSaveEnv&) = delete;
  TSaveEnv& operator=(const TSaveEnv&) = delete;
  virtual ~TSaveEnv() = default;

  // The system's: write(2) and fsync(2), steps unobserved. Never destroyed, so that a
  // save from an exit handler still has it.
  static TSaveEnv& Default();

  // Called at every step, on the saving thread.
  virtual void Reached(TSaveStep step);
  // As write(2) and fsync(2): -1 with errno set on failure.
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Sync(int fd);
};
