// SPDX-License-Identifier: MIT
#pragma once

// The score table as plain text, for readers that cannot see the drawn table (the
// highscores window gives it to screen readers).

#include <string>

#include "scores/score_table.h"

// One line per dimension count, in the drawn table's order, e.g.
// "2D highscores: 3x3 12s Anna; 4x4 no time; ...; 10x10 no time."
// Names are copied byte for byte (8-bit, as stored); an empty name is left out.
std::string ScoreTableText(const TScoreTable& table);
