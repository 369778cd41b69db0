// SPDX-License-Identifier: MIT
#pragma once

// The tests' seam into the highscores window: the table it loaded and the pending
// entry's name and caret, to read. The only friend of TFHighscores; the program reaches none
// of this.

#include <cstdint>
#include <string>

#include "scores/name_entry.h"
#include "scores/score_table.h"
#include "windows/highscores_window.h"

class THighscoresProbe {
 public:
  static const TScoreTable& Scores(const TFHighscores& window) { return window.Scores; }
  static const std::string& EntryName(const TFHighscores& window) { return window.Entry.Name(); }
  static const TNameEntry& NameEntry(const TFHighscores& window) { return window.Entry; }
};
