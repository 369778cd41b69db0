// SPDX-License-Identifier: MIT
// The maze's index helpers check their preconditions in every build: an index out of
// range throws, so that a faulty generator fails the test that meets it and the rest of
// the run goes on.

#include "maze/signed_index.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(SignedIndex, AtReachesEveryElementAndThrowsOutsideThem) {
  std::vector<int> v{10, 20, 30};
  EXPECT_EQ(At(v, 0), 10);
  EXPECT_EQ(At(v, 2), 30);
  At(v, 1) = 21;
  EXPECT_EQ(v[1], 21) << "At gives the element itself, not a copy";
  for (const int64_t i : {int64_t{-1}, int64_t{3}, int64_t{INT64_MIN}, int64_t{INT64_MAX}}) {
    SCOPED_TRACE(i);
    EXPECT_THROW(At(v, i), std::out_of_range);
  }
  const std::vector<int> empty;
  EXPECT_THROW(At(empty, 0), std::out_of_range);
}

TEST(SignedIndex, SizeForTakesCountsFromZeroUpAndThrowsBelow) {
  EXPECT_EQ(SizeFor(0), 0u);
  EXPECT_EQ(SizeFor(10000), 10000u);
  EXPECT_THROW(SizeFor(-1), std::length_error);
}

}  // namespace
