// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "scores/score_table.h"

// Readable failure messages for entries: {42, "Ann"}.
inline void PrintTo(const TScoreEntry& entry, std::ostream* out) {
  *out << "{" << entry.Time << ", " << ::testing::PrintToString(entry.Name) << "}";
}
