// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scores/file_lock.h"
#include "scores/save_env.h"
#include "scores/save_error.h"
#include "scores/score_table.h"
#include "scores/signed_file.h"

// The game keeps its table in this file of the current directory. Tests and
// tools pass another path.
inline constexpr char DefaultScoreFile[] = "hs.dat";

// The entry lines of the filled entries (Time >= 0), dimension counts 2..4 and
// within each sizes 3..10. Precondition: filled times are 0..TScoreEntry::MaxTime
// and names hold no CR, LF or NUL.
std::vector<std::string> EntryLines(const TScoreTable& table);

// Empties table and fills it from file. A missing, unreadable, oversized or
// wrongly signed file leaves the table empty and returns false; otherwise
// returns true, with bad entry lines skipped and later lines winning. *verdict,
// when given, says why a file was rejected. Takes no lock and never waits.
bool LoadScores(TScoreTable& table, const std::filesystem::path& file = DefaultScoreFile,
                TSignedFileVerdict* verdict = nullptr);

// Writes the filled entries of table to file, signed, replacing what the file held
// (see PlaceForSaving for links and what may stand in the file's place, ReplaceFile for
// permissions and temporary files). Holds the file's lock meanwhile, waiting for it as
// wait says; writes, flushes and tells its steps through env. Throws TScoreSaveError naming file on failure,
// with the previous file left untouched; also when a filled time exceeds TScoreEntry::MaxTime, a name holds
// CR, LF or NUL, or the file would be too large to be read back.
void SaveScores(const TScoreTable& table, const std::filesystem::path& file = DefaultScoreFile,
                const TLockWait& wait = {}, TSaveEnv& env = TSaveEnv::Default());

// Whether a game of dims axes and size cells per axis finished in seconds beats what
// table holds for it: its entry is empty or holds a longer time (an equal time is no
// new best). False for a time no entry can hold (negative or above TScoreEntry::MaxTime)
// and for a maze the table has no entry for.
bool IsNewBest(const TScoreTable& table, int dims, int size, int32_t seconds);

// Records entry as the best time of (dims, size) in file, keeping everything else the
// file holds at this moment: under the file's lock, the file is read anew (whether it
// exists, what it is and what it holds, whatever an earlier look found) and entry
// replaces the stored one only when it is still a new best (the entry empty, or its
// time larger than entry.Time: IsNewBest). Returns whether the file was written; false means
// someone saved an equal or better time meanwhile. Fails as SaveScores does; also
// when (dims, size) has no entry or entry.Time is negative, and when the file is there
// but cannot be read (no read permission, or any error but its absence), so that no
// record is lost: the file stays as it is. A damaged file holds no record and is replaced.
bool SaveNewBest(int dims, int size, const TScoreEntry& entry,
                 const std::filesystem::path& file = DefaultScoreFile, const TLockWait& wait = {},
                 TSaveEnv& env = TSaveEnv::Default());
