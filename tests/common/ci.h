// SPDX-License-Identifier: MIT
#pragma once

// Whether the tests run where every tool the test needs is installed, so that a missing
// one fails the test instead of skipping it.

#include <cstdlib>
#include <string>

inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}
