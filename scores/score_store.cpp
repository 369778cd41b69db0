// SPDX-License-Identifier: MIT
#include "scores/score_store.h"

#include "scores/entry_line.h"
#include "scores/signature.h"
#include "scores/signed_file.h"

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

bool LoadScores(TScoreTable& table, const std::filesystem::path& file) {
  table.Clear();
  std::vector<std::string> lines;
  if (!LoadSignedFile(lines, file, SignatureKey)) {
    return false;
  }
  for (const std::string& line : lines) {
    ApplyEntryLine(table, line);
  }
  return true;
}

void SaveScores(const TScoreTable& table, const std::filesystem::path& file) {
  SaveSignedFile(EntryLines(table), file, SignatureKey);
}
