// SPDX-License-Identifier: MIT
#pragma once

// A test that cannot run here for want of what the machine lacks (the game's font, a
// tool, root's rights) skips, saying why. Under VORTELL_STRICT=1, where install-deps has
// put all of it in place and the tests run as root, the want is the machine's fault,
// and the test fails instead. The project's own variable: CI, which other CI systems set
// for every job, changes nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool StrictRun() {
  const char* strict = std::getenv("VORTELL_STRICT");
  return strict != nullptr && std::strcmp(strict, "1") == 0;
}

// A statement of a test's body, which it ends: skips with the reason that `why`
// streams, or fails with it under VORTELL_STRICT=1.
#define SKIP_FOR_WANT_OF(why)                                     \
  do {                                                            \
    if (StrictRun()) FAIL() << "under VORTELL_STRICT=1: " << why; \
    GTEST_SKIP() << why;                                          \
  } while (false)

// The reason a test of the game font's figures gives where that font is missing.
#define WITHOUT_GAME_FONT \
  "the game's font (MS Sans Serif, from fonts-wine) is missing here, and these figures are that font's"
