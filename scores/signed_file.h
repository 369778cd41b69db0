// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scores/file_place.h"
#include "scores/save_env.h"

// A score file the game can have written is a few hundred bytes; anything larger
// than this is treated as unreadable, so that loading a hostile file stays cheap.
inline constexpr std::size_t MaxSignedFileBytes = 64 * 1024;

// Splits data into lines and checks the first against the signature of the
// others under key. True only on a match; lines then holds the lines after the
// signature line. On false, lines is empty. Data without any line is false.
bool ReadSignedText(std::vector<std::string>& lines, std::string_view data, std::string_view key);

// The signature line of lines under key followed by lines, each ending in CR LF.
std::string MakeSignedText(const std::vector<std::string>& lines, std::string_view key);

// What reading a signed file found: valid, or why it was rejected.
enum class TSignedFileVerdict {
  Valid,
  Missing,
  NotRegularFile,
  Unreadable,
  TooLarge,
  NoLine,
  BadSignature,
  ForeignLink,  // a link on the way that a save would not follow (FindFilePlace)
};

// ReadSignedText over the contents of fileName; false when the file is missing,
// unreadable or larger than MaxSignedFileBytes. *verdict, when given, says why.
bool LoadSignedFile(std::vector<std::string>& lines, const std::filesystem::path& fileName,
                    std::string_view key, TSignedFileVerdict* verdict = nullptr);

// Writes MakeSignedText(lines, key) to fileName through ReplaceFile (file_access.h):
// through a link that the player could have made, keeping the permission bits, only
// once the new contents are complete. A text larger than MaxSignedFileBytes would not
// be read back, so it is not written. Throws TScoreSaveError (save_error.h) naming
// fileName on failure; the old file then is untouched.
// Preconditions: no line contains CR, LF or NUL (they would split it on reading);
// the caller holds TScoreFileLock for fileName.
void SaveSignedFile(const std::vector<std::string>& lines, const std::filesystem::path& fileName,
                    std::string_view key);
// The same for the place PlaceForSaving(fileName) gave, under its lock, through env.
void SaveSignedFile(const std::vector<std::string>& lines, const TFilePlace& place,
                    const std::filesystem::path& fileName, std::string_view key,
                    TSaveEnv& env = TSaveEnv::Default());
