// SPDX-License-Identifier: MIT
#pragma once

// The maze a game is to be started with, as the settings dialog accepted it.

#include <cstdint>

struct TGameSettings {
  uint8_t Dims;  // number of axes, 2..4
  uint8_t Size;  // cells along every axis, 3..10
};
