// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "scores/score_table.h"

// One filled entry as a JSON line: {"dims": 2, "size": 8, "time": 42, "name": "Ann"}.
// Names are 8-bit bytes in the table and Latin-1 to the player, so they are
// converted to and from UTF-8 here.
std::string EntryToJsonLine(int dims, int size, const TScoreEntry& entry);

// A line that does not describe an entry the game could have stored.
class TEntryJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses one JSON line into its table entry. Requires exactly the keys dims,
// size, time and name; dims and size inside the table, time 0..TScoreEntry::MaxTime, a name
// of Latin-1 characters without CR, LF or NUL. Throws TEntryJsonError otherwise.
void ApplyJsonLine(TScoreTable& table, std::string_view line);
