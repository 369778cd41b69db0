// SPDX-License-Identifier: MIT
#pragma once

// A clock the test moves by hand, for the rules' and the windows' tests alike.

#include <chrono>

#include "game/game_clock.h"

// Starts at an arbitrary point of steady time; counts the readings its source gives.
struct TDrivenClock {
  TClock::time_point Now = TClock::time_point{} + std::chrono::hours(1000);
  int Readings = 0;

  void Advance(std::chrono::milliseconds by) { Now += by; }
  TClockSource Source() {
    return [this] {
      ++Readings;
      return Now;
    };
  }
};
