// SPDX-License-Identifier: MIT
#include "scores/save_error.h"

#include <system_error>

namespace {

// A player started from the desktop menu does not know the current directory.
std::filesystem::path Absolute(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return error ? file : absolute.lexically_normal();
}

}  // namespace

TScoreSaveError::TScoreSaveError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error("Cannot save the highscores to \"" + Absolute(file).string() + "\": " + reason),
      FilePath(Absolute(file)) {}

std::string ErrorText(int errnoValue) {
  return std::error_code(errnoValue, std::generic_category()).message();
}

// Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "\"" + string.
std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "\"";
  quoted += path.string();
  quoted += '"';
  return quoted;
}
