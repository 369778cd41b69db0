// SPDX-License-Identifier: MIT
#pragma once

// Small mazes that more than one room's tests play on.

#include "common/maze_picture.h"
#include "maze/maze.h"

// A 3 x 3 maze of two axes, not playing: S at (1, 1) opens only to the right; from there
// the ways lead left (back), up, and down to E at (2, 0).
inline TMaze WalledStart() {
  return SliceState(2, 0,
                    {
                        "o-o-o",
                        "|   |",
                        "o S-o",
                        "|   |",
                        "o-o-E",
                    });
}
