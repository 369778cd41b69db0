// SPDX-License-Identifier: MIT
#pragma once

// The score store's only contact with the file system, kept small so that tests
// can point it at temporary directories.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "scores/file_place.h"
#include "scores/save_env.h"

// Why a file could not be read.
enum class TReadFailure { Missing, NotRegularFile, Unreadable, TooLarge, ForeignLink };

// The whole contents of a regular file of at most maxBytes bytes; nothing when the file
// is missing, is not a regular file, cannot be read or is larger, and then *why (when
// given) says which. Links are followed as a save follows them (FindFilePlace): one that
// a save would refuse reads as ForeignLink. Never waits: a FIFO put in the file's place
// at any moment is not a regular file. Given a place, what its folder holds under its
// name is looked at anew; whether it existed when found does not count.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         TReadFailure* why = nullptr);
// *code, when given, gets the system's error (errno) of an Unreadable file, 0 for the
// other failures.
std::optional<std::string> ReadSmallFile(const TFilePlace& place, std::size_t maxBytes,
                                         TReadFailure* why = nullptr, int* code = nullptr);

// The hidden file beside a file of that name: ".hs.dat" + suffix for "hs.dat" (the
// save's temporary file, the lock file).
std::string HiddenName(std::string_view name, std::string_view suffix);

// The place a save of file writes to: where FindFilePlace leads, a regular file or
// none yet. Throws TScoreSaveError naming file, having created nothing, when the path
// names no file or a folder, a link on the way was made by someone else, the place
// holds anything but a regular file (a folder, a device, a FIFO, a socket), or a
// folder on the way cannot be reached.
TFilePlace PlaceForSaving(const std::filesystem::path& file);

// Whether the file at place is there, its status then in info; throws TScoreSaveError
// naming file where ReplaceFile would refuse it: anything but a regular file has taken
// its place, or the one saving may not write it (see ReplaceFile).
bool CheckReplaceable(const TFilePlace& place, const std::filesystem::path& file, struct stat& info);

// Replaces the contents of the file at place with data, or leaves it as it was: data
// goes to a temporary file beside it, is flushed to disk and renamed over it, so a hard
// link to the old file keeps the old contents. The new file keeps the old one's
// permission bits and group, and for root its owner; root's, where none was, in a folder
// another user owns, is that user's (OwnersToGive; see docs/saving.md on shared folders
// for what another user's save does to the owner). Temporary files that an earlier,
// killed save left there are removed. Everything it creates is in place.Folder, and
// nothing it opens there is followed if it is a link or waited for if it is a FIFO.
//
// Fails, leaving the file untouched, when the one saving may not write the existing
// file (its permissions; for root, who may write anything, the owner's write bit), when
// anything but a regular file has taken the file's place, or on any error, a write past
// the file size limit (EFBIG, with SIGXFSZ ignored) or a failed flush included; nothing
// it made is left then. A failure throws TScoreSaveError naming file, the path the save
// was asked to write. The writes and the flush go through env, which hears of the steps
// TempCreated, TempWritten and Renamed.
// Precondition: place comes from PlaceForSaving(file) and the caller holds
// TScoreFileLock for it, so no other save uses the same temporary name.
void ReplaceFile(const TFilePlace& place, const std::filesystem::path& file, std::string_view data,
                 TSaveEnv& env = TSaveEnv::Default());
