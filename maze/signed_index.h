// SPDX-License-Identifier: MIT
#pragma once

// The maze code keeps its indices as signed 32-bit numbers, as the game keeps
// its counts: line indices, flat cell indices, link numbers and distances.
// These helpers let such a number index a vector without a cast at every use.
//
// Both check their precondition in every build and throw when it fails: an index
// out of range is a fault of the caller, and an exception ends only the test (or
// the tool's run) that met it, where an assertion would abort a whole test program
// and a release build would read past the vector.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// Element i of v. Precondition: 0 <= i < v.size(); throws std::out_of_range otherwise.
template <typename TVector>
decltype(auto) At(TVector& v, int64_t i) {
  if (i < 0 || static_cast<uint64_t>(i) >= v.size()) throw std::out_of_range("maze index out of range");
  return v[static_cast<size_t>(i)];
}

// A vector size given as a count. Precondition: count >= 0; throws std::length_error
// otherwise.
inline size_t SizeFor(int64_t count) {
  if (count < 0) throw std::length_error("negative maze count");
  return static_cast<size_t>(count);
}
