// SPDX-License-Identifier: MIT
#pragma once

// The score store's only contact with the file system, kept small so that tests
// can point it at temporary directories.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The whole contents of a regular file of at most maxBytes bytes; nothing when
// the file is missing, is not a regular file, cannot be read or is larger.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

// Replaces file with data, or leaves it as it was: data goes to a new temporary
// file in the same directory, is flushed to disk and renamed over file. On any
// failure the temporary file is removed and TScoreSaveError names file.
void ReplaceFile(const std::filesystem::path& file, std::string_view data);
