// SPDX-License-Identifier: MIT
#pragma once

// The tests' seam into the highscores window: the table it loaded and the pending
// entry's name and caret, to read and to set up by hand, and how long its save waits
// for another game's lock. The only friend of TFHighscores; the program reaches none
// of this.

#include <chrono>
#include <cstdint>
#include <string>

#include "scores/score_table.h"
#include "windows/highscores_window.h"

class THighscoresProbe {
 public:
  static const TScoreTable& Scores(const TFHighscores& window) { return window.Scores; }
  static std::string& EntryName(TFHighscores& window) { return window.EntryName; }
  static int32_t CaretPhase(const TFHighscores& window) { return window.CaretPhase; }
  static std::chrono::milliseconds& LockWaitLimit(TFHighscores& window) { return window.LockWaitLimit; }
};
