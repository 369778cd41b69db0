// SPDX-License-Identifier: MIT
#include "scores/signed_file.h"

#include <optional>

#include "scores/file_access.h"
#include "scores/line_text.h"
#include "scores/signature.h"

bool ReadSignedText(std::vector<std::string>& lines, std::string_view data, std::string_view key) {
  lines = SplitLines(data);
  if (lines.empty()) {
    return false;
  }
  const std::string stored = std::move(lines.front());
  lines.erase(lines.begin());
  if (MakeSignature(key, JoinLines(lines)) != stored) {
    lines.clear();
    return false;
  }
  return true;
}

std::string MakeSignedText(const std::vector<std::string>& lines, std::string_view key) {
  const std::string text = JoinLines(lines);
  return MakeSignature(key, text) + "\r\n" + text;
}

bool LoadSignedFile(std::vector<std::string>& lines, const std::filesystem::path& fileName,
                    std::string_view key) {
  const std::optional<std::string> data = ReadSmallFile(fileName, MaxSignedFileBytes);
  if (!data) {
    lines.clear();
    return false;
  }
  return ReadSignedText(lines, *data, key);
}

void SaveSignedFile(const std::vector<std::string>& lines, const std::filesystem::path& fileName,
                    std::string_view key) {
  ReplaceFile(fileName, MakeSignedText(lines, key));
}
