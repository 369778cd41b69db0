// SPDX-License-Identifier: MIT
#include "scores/score_table.h"

#include <stdexcept>

// Maps dimension counts and sizes to slots of one array. InRange guards both forms of At, which
// throw before a wrong index is formed, and Clear resets the slots to the default entry.
bool TScoreTable::InRange(int dims, int size) {
  return dims >= MinDims && dims <= MaxDims && size >= MinSize && size <= MaxSize;
}

TScoreEntry& TScoreTable::At(int dims, int size) {
  if (!InRange(dims, size)) {
    throw std::out_of_range("no score entry for " + std::to_string(dims) + " dimensions of size " +
                            std::to_string(size));
  }
  // Both indexes start at the minimum: At(3, 7) is Entries[1][4].
  return Entries[dims - MinDims][size - MinSize];
}

const TScoreEntry& TScoreTable::At(int dims, int size) const {
  return const_cast<TScoreTable&>(*this).At(dims, size);
}

void TScoreTable::Clear() {
  for (auto& row : Entries) {
    row.fill(TScoreEntry{});
  }
}
