// SPDX-License-Identifier: MIT
#pragma once

// The points a save passes, in order. A save killed before Renamed leaves the old file,
// one killed after it the new one; either way the next save removes what is left over.
enum class TSaveStep {
  LockBusy,     // another save holds the lock; this one waits for it (reached once)
  Locked,       // the lock beside the file is held; nothing is written yet
  TempCreated,  // the temporary file exists, still empty
  TempWritten,  // the temporary file holds the whole new contents, flushed to disk
  Renamed,      // the temporary file has replaced the score file
};

// A test's look into a save in progress: called at every step, on the saving thread. The
// game never sets one; tests stop a saving process at a chosen step to kill it there.
using TSaveStepHook = void (*)(TSaveStep);
void SetSaveStepHook(TSaveStepHook hook);

// Calls the hook, if any.
void ReachSaveStep(TSaveStep step);
