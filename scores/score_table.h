// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "maze/maze_point.h"

// One best time and the player who made it.
struct TScoreEntry {
  // The most seconds an entry holds: the five digits of its column in hs.dat. The game's
  // clock stops there too, and the store refuses to write a larger time.
  static constexpr int32_t MaxTime = 99999;

  int32_t Time = -1;  // whole seconds; every negative value marks an empty entry
  std::string Name;   // 8-bit characters (shown as Latin-1); may be empty

  friend bool operator==(const TScoreEntry&, const TScoreEntry&) = default;
};

// The best times for every dimension count 2..4 and size 3..10, addressed by
// those numbers themselves: one entry for every maze there is.
class TScoreTable {
 public:
  static constexpr int MinDims = MinMazeDims;
  static constexpr int MaxDims = MaxMazeDims;
  static constexpr int MinSize = MinMazeSize;
  static constexpr int MaxSize = MaxMazeSize;

  static bool InRange(int dims, int size);

  // Precondition: InRange(dims, size); otherwise throws std::out_of_range.
  TScoreEntry& At(int dims, int size);
  const TScoreEntry& At(int dims, int size) const;

  // Every entry becomes empty: Time -1 and no name.
  void Clear();

  friend bool operator==(const TScoreTable&, const TScoreTable&) = default;

 private:
  static constexpr int DimsCount = MaxDims - MinDims + 1;
  static constexpr int SizeCount = MaxSize - MinSize + 1;
  std::array<std::array<TScoreEntry, SizeCount>, DimsCount> Entries;
};
