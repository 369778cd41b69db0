// SPDX-License-Identifier: MIT
#include "maze_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

uint8_t MoveCode(char move) {
  const std::string_view letters = "LRDUOIBA";
  const auto at = letters.find(move);
  EXPECT_NE(at, std::string_view::npos) << "no such move letter: " << move;
  return static_cast<uint8_t>(at);
}

bool AddLine(TMazeGenerationProbe& generation, const TMazePoint& start, std::string_view moves) {
  EXPECT_TRUE(generation.State().Lines(start).empty()) << "a line starts on a free cell: " << Text(start);
  generation.BeginLine();
  generation.StartLineAt(start);
  for (const char move : moves) {
    const uint8_t code = MoveCode(move);
    generation.CollectCandidates();
    const auto& open = generation.Candidates();
    EXPECT_NE(std::find(open.begin(), open.end(), code), open.end())
        << "move " << move << " is not open to the walk at " << Text(generation.State().CurPos);
    generation.Move(code);
  }
  const bool accepted = generation.Scan();
  ++generation.CurLine();
  return accepted;
}

namespace {

// The integer part of nine tenths of v, for v = 0 to 36 (the largest PathLen of
// any setting): v less a tenth rounded up.
constexpr uint16_t NineTenths[] = {
    0,  0,  1,  2,  3,  4,  5,  6,  7,  8,   // 0..9
    9,  9,  10, 11, 12, 13, 14, 15, 16, 17,  // 10..19
    18, 18, 19, 20, 21, 22, 23, 24, 25, 26,  // 20..29
    27, 27, 28, 29, 30, 31, 32,              // 30..36
};

// From a thousand down to where the table above takes over, each entry the
// integer part of nine tenths of the one before.
constexpr uint16_t FromAThousand[] = {1000, 900, 810, 729, 656, 590, 531, 477, 429, 386, 347,
                                      312,  280, 252, 226, 203, 182, 163, 146, 131, 117, 105,
                                      94,   84,  75,  67,  60,  54,  48,  43,  38,  34,  30};

uint16_t LoweredOnce(uint16_t value) {
  if (value < std::size(NineTenths)) return NineTenths[value];
  const auto* at = std::find(std::begin(FromAThousand), std::end(FromAThousand), value);
  if (at == std::end(FromAThousand) || at + 1 == std::end(FromAThousand)) {
    ADD_FAILURE() << "no lowering of " << value << " written out";
    return value;
  }
  return *(at + 1);
}

}  // namespace

uint16_t Lowered(uint16_t start, int lowerings, uint16_t floor) {
  uint16_t value = start;
  for (int i = 0; i < lowerings; ++i) value = std::max(LoweredOnce(value), floor);
  return value;
}
