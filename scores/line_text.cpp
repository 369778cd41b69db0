// SPDX-License-Identifier: MIT
#include "scores/line_text.h"

std::vector<std::string> SplitLines(std::string_view data) {
  data = data.substr(0, data.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] != '\r' && data[i] != '\n') {
      continue;
    }
    lines.emplace_back(data.substr(start, i - start));
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') {
      ++i;
    }
    start = i + 1;
  }
  if (start < data.size()) {
    lines.emplace_back(data.substr(start));
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}
