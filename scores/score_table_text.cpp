#include "scores/score_table_text.h"

namespace {

std::string EntryText(int size, const TScoreEntry& entry) {
  std::string text = std::to_string(size) + "x" + std::to_string(size);
  text += entry.Time >= 0 ? " " + std::to_string(entry.Time) + "s" : std::string(" no time");
  if (!entry.Name.empty()) text += " " + entry.Name;
  return text;
}

}  // namespace

std::string ScoreTableText(const TScoreTable& table) {
  std::string text;
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    if (!text.empty()) text += "\n";
    text += std::to_string(dims) + "D highscores: ";
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      text += EntryText(size, table.At(dims, size));
      text += size < TScoreTable::MaxSize ? "; " : ".";
    }
  }
  return text;
}
