// SPDX-License-Identifier: MIT
#include "scores/save_error.h"

TScoreSaveError::TScoreSaveError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error("Cannot save the highscores to \"" + file.string() + "\": " + reason),
      FilePath(file) {}
