// SPDX-License-Identifier: MIT
#include "scores/score_table_text.h"

namespace {

// Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on " " + string.
std::string EntryText(int size, const TScoreEntry& entry) {
  std::string text = std::to_string(size);
  text += 'x';
  text += std::to_string(size);
  // Size 3 with 12 seconds by Anna gives "3x3 12s Anna"; an empty entry without a name gives "3x3
  // no time".
  if (entry.Time >= 0) {
    text += ' ';
    text += std::to_string(entry.Time);
    text += 's';
  } else {
    text += " no time";
  }
  if (!entry.Name.empty()) {
    text += ' ';
    text += entry.Name;
  }
  return text;
}

}  // namespace

std::string ScoreTableText(const TScoreTable& table) {
  std::string text;
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    // The break goes between lines, so the text neither starts nor ends with one.
    if (!text.empty()) text += "\n";
    text += std::to_string(dims) + "D highscores: ";
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      text += EntryText(size, table.At(dims, size));
      // Sizes 3 to 9 are followed by a semicolon, size 10 by the full stop that ends the line.
      text += size < TScoreTable::MaxSize ? "; " : ".";
    }
  }
  return text;
}
