// SPDX-License-Identifier: MIT
#pragma once

// What the windows take from outside the game and the toolkit: the time, the seed of
// each new maze, the score file, how long its save waits for another game's lock, who
// answers a failed save and what the save's writes go through. One seam, handed to each window where it is
// made, as LevelDB hands its Env to a database: the program takes the defaults, and a test passes a clock it
// drives, a seed it knows, a file of its own or answers of its own.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "game/game_clock.h"
#include "maze/maze_generator.h"
#include "scores/file_lock.h"
#include "scores/save_env.h"
#include "scores/save_error.h"
#include "scores/score_store.h"
#include "windows/failed_save_box.h"

class QWidget;

// Asked after each failed save of a new record, with the window that saved: Retry saves
// again, Cancel gives the entry up.
using TSaveFailureReport = std::function<TSaveFailureChoice(QWidget* window, const TScoreSaveError& error)>;

struct TWindowEnv {
  // The clock the game reads: monotonic, read whenever the game looks at the time.
  TClockSource Clock = TClock::now;
  // The seed of each new maze (the same seed, the same maze).
  std::function<uint32_t()> SeedSource = SeedFromClock;
  // Where the table lives: "hs.dat" in the current directory.
  std::filesystem::path ScoreFile = DefaultScoreFile;
  // How long the highscores window's save waits for another game's lock before it
  // reports a failure.
  std::chrono::milliseconds LockWaitLimit = TScoreFileLock::WaitLimit;
  // The error box by default; empty: every failed save is given up at once.
  TSaveFailureReport ReportSaveFailure = AskAfterFailedSave;
  // What a save of a new record writes and flushes through, and tells its steps to.
  TSaveEnv* Save = &TSaveEnv::Default();
};
