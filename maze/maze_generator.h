// SPDX-License-Identifier: MIT
#pragma once

// Generating a maze into a TMaze: the entry the game and the tools use.

#include <cstdint>

#include "maze/maze.h"

// What the game hands the generator for a maze of `dims` axes and `size`
// cells per axis: PathLen = (size - 1) * dims, the moves between opposite
// corners; MinCrossings = PathLen / 6; LineBudget = (size - 1)^(dims - 1) / dims.
struct TGeneratorArgs {
  uint16_t PathLen;
  uint16_t MinCrossings;
  uint16_t LineBudget;
};

// Throws std::out_of_range unless 2 <= dims <= 4 and 3 <= size <= 10.
TGeneratorArgs GeneratorArgs(uint8_t dims, uint8_t size);

// How one call of GenerateMaze went.
struct TGenerationStats {
  uint16_t PathLen;       // in force when the line was accepted
  uint16_t MinCrossings;  // in force when the line was accepted
  int32_t Resets;         // the reset before the first line counts
  int32_t Lines;          // lines in the accepted attempt
  int32_t RouteChecks;    // calls of RouteLength
};

// Carves a new maze into the cells of `state` and sets CurPos and EndPos to
// the ends of a line of PathLen moves (after any lowering) that is a shortest
// route between them and whose ends differ along every used axis.
// Preconditions: state.MazeDims in 2..4, state.MazeSize in 3..10 and the
// arrays resized to MazeSize (else std::invalid_argument is thrown).
// The same state, arguments and seed give the same maze on every machine.
TGenerationStats GenerateMaze(TMaze& state, uint16_t pathLen, uint16_t minCrossings, uint16_t lineBudget,
                              uint32_t seed);

// A seed for the game, taken from the clock.
uint32_t SeedFromClock();
