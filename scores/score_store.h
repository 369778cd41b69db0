// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scores/save_error.h"
#include "scores/score_table.h"

// The game keeps its table in this file of the current directory. Tests and
// tools pass another path.
inline constexpr char DefaultScoreFile[] = "hs.dat";

// The entry lines of the filled entries (Time >= 0), dimension counts 2..4 and
// within each sizes 3..10. Precondition: filled times are 0..99999 and names
// hold no CR, LF or NUL.
std::vector<std::string> EntryLines(const TScoreTable& table);

// Empties table and fills it from file. A missing, unreadable, oversized or
// wrongly signed file leaves the table empty and returns false; otherwise
// returns true, with bad entry lines skipped and later lines winning.
bool LoadScores(TScoreTable& table, const std::filesystem::path& file = DefaultScoreFile);

// Writes the filled entries of table to file, signed. Throws TScoreSaveError
// naming file on failure, with the previous file left untouched.
void SaveScores(const TScoreTable& table, const std::filesystem::path& file = DefaultScoreFile);
