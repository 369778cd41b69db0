// SPDX-License-Identifier: MIT
#include "scores/score_store.h"

#include <sys/stat.h>

#include <optional>

#include "scores/entry_line.h"
#include "scores/file_access.h"
#include "scores/signature.h"

namespace {

// Throws unless entry would be read back as it is.
void CheckStorable(const TScoreEntry& entry, const std::filesystem::path& file) {
  // MaxTime itself passes: 99999 is stored, 100000 throws. A negative time passes too, so
  // SaveNewBest rejects it beforehand.
  if (entry.Time > TScoreEntry::MaxTime) {
    throw TScoreSaveError(file, "a time of " + std::to_string(entry.Time) + " seconds is more than the " +
                                    std::to_string(TScoreEntry::MaxTime) + " a score can hold");
  }
  // A line break or NUL would split or cut the entry's line on reading.
  if (entry.Name.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    throw TScoreSaveError(file, "a name holds a line break or NUL");
  }
}

// Looks only at filled entries, as EntryLines writes no others; an unstorable name in an empty
// entry does not stop a save.
void CheckStorable(const TScoreTable& table, const std::filesystem::path& file) {
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      if (table.At(dims, size).Time >= 0) {
        CheckStorable(table.At(dims, size), file);
      }
    }
  }
}

// What the file at place holds now, read where the save will write, whatever the path
// names by now: the save that held the lock before this one may have made or replaced
// it. A missing or damaged file holds nothing, and the save replaces it. One that exists
// but cannot be read would lose every record it holds if it were replaced: that is a
// failed save, after the checks of a file the saver may not replace at all.
TScoreTable StoredTable(const TFilePlace& place, const std::filesystem::path& file) {
  struct stat info = {};
  CheckReplaceable(place, file, info);
  TReadFailure failure = TReadFailure::Missing;
  int code = 0;
  const std::optional<std::string> data = ReadSmallFile(place, MaxSignedFileBytes, &failure, &code);
  if (!data && failure == TReadFailure::Unreadable) {
    throw TScoreSaveError(file, "cannot read the file to keep its records: " + ErrorText(code));
  }
  TScoreTable table;
  std::vector<std::string> lines;
  if (data && ReadSignedText(lines, *data, SignatureKey)) {
    for (const std::string& line : lines) ApplyEntryLine(table, line);
  }
  return table;
}

}  // namespace

std::vector<std::string> EntryLines(const TScoreTable& table) {
  std::vector<std::string> lines;
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      const TScoreEntry& entry = table.At(dims, size);
      if (entry.Time >= 0) {
        lines.push_back(FormatEntryLine(dims, size, entry));
      }
    }
  }
  return lines;
}

bool LoadScores(TScoreTable& table, const std::filesystem::path& file, TSignedFileVerdict* verdict) {
  // Cleared before reading, so a rejected file leaves no earlier entries behind.
  table.Clear();
  std::vector<std::string> lines;
  if (!LoadSignedFile(lines, file, SignatureKey, verdict)) {
    return false;
  }
  for (const std::string& line : lines) {
    ApplyEntryLine(table, line);
  }
  return true;
}

void SaveScores(const TScoreTable& table, const std::filesystem::path& file, const TLockWait& wait,
                TSaveEnv& env) {
  CheckStorable(table, file);
  const TFilePlace place = PlaceForSaving(file);
  const TScoreFileLock lock(place, file, wait, env);
  SaveSignedFile(EntryLines(table), place, file, SignatureKey, env);
}

bool IsNewBest(const TScoreTable& table, int dims, int size, int32_t seconds) {
  if (seconds < 0 || seconds > TScoreEntry::MaxTime || !TScoreTable::InRange(dims, size)) {
    return false;
  }
  const int32_t best = table.At(dims, size).Time;
  return best < 0 || seconds < best;
}

bool SaveNewBest(int dims, int size, const TScoreEntry& entry, const std::filesystem::path& file,
                 const TLockWait& wait, TSaveEnv& env) {
  if (!TScoreTable::InRange(dims, size) || entry.Time < 0) {
    throw TScoreSaveError(file, "no table entry for " + std::to_string(dims) + " dimensions of size " +
                                    std::to_string(size) + " and " + std::to_string(entry.Time) + " seconds");
  }
  CheckStorable(entry, file);
  const TFilePlace place = PlaceForSaving(file);
  const TScoreFileLock lock(place, file, wait, env);
  TScoreTable table = StoredTable(place, file);
  if (!IsNewBest(table, dims, size, entry.Time)) {
    return false;
  }
  table.At(dims, size) = entry;
  SaveSignedFile(EntryLines(table), place, file, SignatureKey, env);
  return true;
}
