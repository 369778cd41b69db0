// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A finished game's record on its way to a score file, in the tests of saving: its cell
// (dimension count and size), its seconds and the name typed or saved with it.
struct TSaving {
  int Dims;
  int Size;
  int32_t Time;
  const char* Name;
};
