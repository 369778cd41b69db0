// SPDX-License-Identifier: MIT
#include "scores/entry_line.h"

#include <charconv>
#include <optional>

namespace {

std::string ZeroFilled(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) {
    digits.insert(0, width - digits.size(), '0');
  }
  return digits;
}

// The columns [first, first + width) of line, 0-based; shorter or empty where
// the line ends early.
std::string_view Field(std::string_view line, std::size_t first, std::size_t width) {
  return first < line.size() ? line.substr(first, width) : std::string_view{};
}

// A decimal integer: an optional '-' and one or more digits, nothing else. The
// fields are at most five characters, so the value always fits.
std::optional<int> ToInt(std::string_view field) {
  if (field.empty()) {
    return std::nullopt;
  }
  int value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string FormatEntryLine(int dims, int size, const TScoreEntry& entry) {
  return ZeroFilled(dims, 2) + ' ' + ZeroFilled(size, 2) + ' ' + ZeroFilled(entry.Time, 5) + ' ' + entry.Name;
}

bool ApplyEntryLine(TScoreTable& table, std::string_view line) {
  const std::optional<int> dims = ToInt(Field(line, 0, 2));
  const std::optional<int> size = ToInt(Field(line, 3, 2));
  const std::optional<int> time = ToInt(Field(line, 6, 5));
  if (!dims || !size || !time || !TScoreTable::InRange(*dims, *size)) {
    return false;
  }
  TScoreEntry& entry = table.At(*dims, *size);
  entry.Time = *time;
  entry.Name = std::string(line.size() > 12 ? line.substr(12) : std::string_view{});
  return true;
}
