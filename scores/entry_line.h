// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "scores/score_table.h"

// One filled table entry as a line of hs.dat, columns counted from 1:
//   1-2 dimension count, 4-5 size, 7-11 time, all zero-filled decimal;
//   3, 6 and 12 a space; 13 to the end the name as stored.
// Precondition: entry.Time is 0..TScoreEntry::MaxTime, so it fills exactly its five columns.
std::string FormatEntryLine(int dims, int size, const TScoreEntry& entry);

// Reads an entry line into table. Columns 3, 6 and 12 are not looked at; a line
// too short for a field gives a shorter or empty field. The line is skipped
// (false, table unchanged) when a field is not a decimal integer or the
// dimension count or size lies outside the table. A negative time is stored
// as it is and leaves the entry empty.
bool ApplyEntryLine(TScoreTable& table, std::string_view line);
