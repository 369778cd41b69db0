// SPDX-License-Identifier: MIT
#pragma once

// How a failed save names a file in its message.

#include <filesystem>
#include <string>

// A path in double quotes. Appended piece by piece: g++ 12 at -O3 warns falsely
// (-Wrestrict) of "\"" + text.
inline std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "\"";
  quoted += path.string();
  quoted += '"';
  return quoted;
}
