// SPDX-License-Identifier: MIT
#pragma once

// The score store's only contact with the file system, kept small so that tests
// can point it at temporary directories.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Why a file could not be read.
enum class TReadFailure { Missing, NotRegularFile, Unreadable, TooLarge };

// The whole contents of a regular file of at most maxBytes bytes; nothing when the file
// is missing, is not a regular file, cannot be read or is larger, and then *why (when
// given) says which.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         TReadFailure* why = nullptr);

// The file that file names once every symbolic link on the way is followed: the file
// itself when it is no link. A chain too long or looping is left where it stops; opening
// it then fails.
std::filesystem::path LinkTarget(const std::filesystem::path& file);

// The hidden file beside target that belongs to it: ".hs.dat" + suffix for "hs.dat"
// (the save's temporary file, the lock file).
std::filesystem::path HiddenSibling(const std::filesystem::path& target, std::string_view suffix);

// Replaces the contents of file with data, or leaves it as it was. A symbolic link is
// written through: the new contents replace its target and the link stays. The new file
// keeps the old one's permission bits. data goes to a temporary file beside the target,
// is flushed to disk and renamed over it, so a hard link to the old file keeps the old
// contents. Temporary files that an earlier, killed save left there are removed.
//
// Fails, leaving file untouched, when the one saving may not write the existing file
// (its permissions; for root, who may write anything, the owner's write bit), or on any
// error. A failure throws TScoreSaveError naming file.
// Precondition: the caller holds TScoreFileLock for file, so no other save uses the same
// temporary name.
void ReplaceFile(const std::filesystem::path& file, std::string_view data);
