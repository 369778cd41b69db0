// SPDX-License-Identifier: MIT
#include "maze/maze_generator.h"

#include <chrono>
#include <stdexcept>

#include "maze/maze_generation.h"

// Derives generator arguments from a maze setting, checks a grid before running one
// TMazeGeneration on it, and makes seeds from the clock.
TGeneratorArgs GeneratorArgs(uint8_t dims, uint8_t size) {
  if (dims < MinMazeDims || dims > MaxMazeDims || size < MinMazeSize || size > MaxMazeSize) {
    throw std::out_of_range("no such maze setting");
  }
  const int pathLen = (size - 1) * dims;
  int power = 1;
  for (int i = 1; i < dims; ++i) power *= size - 1;
  // Both divisions round down: 3 axes of 5 cells give pathLen 12, 2 crossings and 16 / 3 = 5
  // lines. The range check keeps power at most 9^3 = 729, so the casts lose nothing.
  return TGeneratorArgs{static_cast<uint16_t>(pathLen), static_cast<uint16_t>(pathLen / 6),
                        static_cast<uint16_t>(power / dims)};
}

TGenerationStats GenerateMaze(TMaze& state, uint16_t pathLen, uint16_t minCrossings, uint16_t lineBudget,
                              uint32_t seed) {
  // Arrays larger than MazeSize pass; only smaller ones are refused.
  if (state.MazeDims < MinMazeDims || state.MazeDims > MaxMazeDims || state.MazeSize < MinMazeSize ||
      state.MazeSize > MaxMazeSize || state.ArraySize() < state.MazeSize) {
    throw std::invalid_argument("the grid is not set up for a maze");
  }
  TMazeGeneration generation(state, pathLen, minCrossings, lineBudget, seed);
  return generation.Run();
}

uint32_t SeedFromClock() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto bits = static_cast<uint64_t>(ticks);
  // Folds the high half into the low one, since the cast alone would drop it.
  return static_cast<uint32_t>(bits ^ (bits >> 32));
}
