// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A failure to write a score file. what() names the file by its absolute path and
// the cause in words fit for a message box; the file's previous contents are unchanged.
class TScoreSaveError : public std::runtime_error {
 public:
  TScoreSaveError(const std::filesystem::path& file, const std::string& reason);

  // The file as the save was asked to write it, made absolute.
  const std::filesystem::path& File() const { return FilePath; }

 private:
  std::filesystem::path FilePath;
};

// The system's words for an errno value.
std::string ErrorText(int errnoValue);

// path in double quotes, as messages name a file.
std::string Quoted(const std::filesystem::path& path);
