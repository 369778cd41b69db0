// SPDX-License-Identifier: MIT
#include "scores/score_table.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "score_printers.h"

namespace {

// The loops run past each border of the valid block, so InRange and At are held to the same limits
// on all sides.
TEST(ScoreTable, HasExactlyTheEntriesForDims2To4AndSizes3To10) {
  for (int dims = 0; dims <= 6; ++dims) {
    for (int size = 0; size <= 12; ++size) {
      SCOPED_TRACE(testing::Message() << dims << "x" << size);
      const bool expected = dims >= 2 && dims <= 4 && size >= 3 && size <= 10;
      EXPECT_EQ(TScoreTable::InRange(dims, size), expected);
      TScoreTable table;
      if (expected) {
        EXPECT_EQ(table.At(dims, size), TScoreEntry{});
      } else {
        EXPECT_THROW(table.At(dims, size), std::out_of_range);
      }
    }
  }
}

TEST(ScoreTable, EveryEntryHasItsOwnStorage) {
  TScoreTable table;
  std::set<const TScoreEntry*> seen;
  for (int dims = 2; dims <= 4; ++dims) {
    for (int size = 3; size <= 10; ++size) {
      // The time encodes the position, as 3 * 100 + 7 = 307 for the entry read back below once all
      // writes are done.
      table.At(dims, size).Time = dims * 100 + size;
      // Entries sharing storage would give the same address twice and leave the set short of 3 * 8
      // = 24.
      seen.insert(&table.At(dims, size));
    }
  }
  EXPECT_EQ(seen.size(), 24u);
  const TScoreTable& constTable = table;
  EXPECT_EQ(constTable.At(3, 7).Time, 307);
}

TEST(ScoreTable, ClearEmptiesEveryEntry) {
  TScoreTable table;
  table.At(2, 3) = {1, "a"};
  table.At(4, 10) = {2, "b"};
  table.Clear();
  EXPECT_TRUE(table == TScoreTable{});
  // Spells out what empty means, a time of -1 and no name, which comparing with a default table
  // cannot show.
  EXPECT_EQ(table.At(4, 10), (TScoreEntry{-1, ""}));
}

}  // namespace
