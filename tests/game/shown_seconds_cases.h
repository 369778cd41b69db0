// SPDX-License-Identifier: MIT
#pragma once

// The figure the clock shows after an elapsed time: whole seconds, at most 99999, of a
// time run either way. For the clock's own tests and for a game's ticks.

#include <chrono>
#include <cstdint>

#include "game/game_clock.h"

namespace clock_test {

using namespace std::chrono_literals;

struct TShownCase {
  TClock::duration Elapsed;
  int32_t Shown;
};

inline const TShownCase ShownCases[] = {
    {0ns, 0},
    {99ms, 0},
    {999ms, 0},
    {999999999ns, 0},
    {1s, 1},
    {12999ms, 12},
    {13s, 13},
    {3600s, 3600},
    {99999s, 99999},
    {99999999ms, 99999},
    {100000s, 99999},
    {24h * 400, 99999},
    // A clock driven backwards: the whole seconds of the difference, either way.
    {-999ms, 0},
    {-1500ms, 1},
    {-100000s, 99999},
};

}  // namespace clock_test
