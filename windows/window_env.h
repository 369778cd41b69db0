// SPDX-License-Identifier: MIT
#pragma once

// What the windows take from outside the game and the toolkit, one part for each window
// that reaches outside: the main window's game reads the time and the seed of each new
// maze (TGameEnv); the highscores window saves into the score file, waits for another
// game's lock, asks after a failed save and writes through the save's system calls
// (THighscoresEnv). The other windows take nothing. Start-up holds both parts in one
// TWindowEnv and hands each window its own; the program takes the defaults, and a test
// passes a clock it drives, a seed it knows, a file of its own or answers of its own.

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

// The main window's part.
struct TGameEnv {
  // The clock the game reads: monotonic, read whenever the game looks at the time.
  TClockSource Clock = TClock::now;
  // The seed of each new maze (the same seed, the same maze).
  std::function<uint32_t()> SeedSource = SeedFromClock;
};

// The highscores window's part.
struct THighscoresEnv {
  // Where the table lives: "hs.dat" in the current directory.
  std::filesystem::path ScoreFile = DefaultScoreFile;
  // How long the window's save waits for another game's lock before it reports a
  // failure.
  std::chrono::milliseconds LockWaitLimit = TScoreFileLock::WaitLimit;
  // The error box by default; empty: every failed save is given up at once.
  TSaveFailureReport ReportSaveFailure = AskAfterFailedSave;
  // What a save of a new record writes and flushes through, and tells its steps to.
  TSaveEnv* Save = &TSaveEnv::Default();
};

// Both parts, as start-up takes them.
struct TWindowEnv : TGameEnv, THighscoresEnv {};
