// SPDX-License-Identifier: MIT
#pragma once

// The maze code keeps its indices as signed 32-bit numbers, as the game keeps
// its counts: line indices, flat cell indices, link numbers and distances.
// These helpers let such a number index a vector without a cast at every use.

#include <cassert>
#include <cstddef>
#include <cstdint>

// Element i of v. Precondition: 0 <= i < v.size().
template <typename TVector>
decltype(auto) At(TVector& v, int64_t i) {
  assert(i >= 0 && static_cast<uint64_t>(i) < v.size());
  return v[static_cast<size_t>(i)];
}

// A vector size given as a count: count >= 0.
inline size_t SizeFor(int64_t count) {
  assert(count >= 0);
  return static_cast<size_t>(count);
}
