// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The signature line of hs.dat: a number computed from the entry lines under a
// built-in key, written in base SignatureRadix with digit characters
// SignatureOffset + 0 .. SignatureOffset + SignatureRadix - 1 ('0' .. 'z').
inline constexpr int SignatureRadix = 75;
inline constexpr int SignatureOffset = 48;

// The build's key (the CMake cache variable VORTELL_SIGNATURE_KEY, by default
// "K7mQx2"): six letters or digits, none of which reduces to 0. Builds with the
// same key read each other's files.
extern const std::string_view SignatureKey;

// The signature of text under key; empty when either is empty. Otherwise it has
// at least key.size() characters, least significant digit first. Sum and carry
// behave as 32-bit two's-complement integers that wrap around, so any text gives
// a defined result.
std::string MakeSignature(std::string_view key, std::string_view text);
