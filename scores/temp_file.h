// SPDX-License-Identifier: MIT
#pragma once

// The temporary file a save writes the new contents to, beside the file it replaces,
// and the cleaning up after saves that were killed.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "scores/file_place.h"
#include "scores/save_env.h"

// The temporary file's name beside the file: ".hs.dat.tmp" for "hs.dat". One fixed name
// under the lock, so a save killed halfway leaves at most this one file, which the next
// save removes first.
std::string TempName(const TFilePlace& place);

// Removes what killed saves left beside the file: the temporary file of the fixed name,
// and those named ".hs.dat.<pid>-<n>.tmp" by builds that saved without a lock. Names it
// may not remove stay; the save then fails on its own temporary name.
void RemoveStaleTemps(const TFilePlace& place);

// The new file beside the target, made in place.Folder; removed on destruction unless
// Commit() ran. Its writes and its flush go through env, which hears of TempWritten and
// Renamed. Every failure throws TScoreSaveError naming file, the path the save was
// asked to write. Precondition: the caller holds the file's lock.
class TTempFile {
 public:
  // replaced is the status of the file it replaces, if any, whose permission bits and
  // group (and for root, owner) it takes. A file where none was gets what the umask
  // leaves of 0666, and the saver's owner and group; root's, in a folder that another
  // user owns, that user and the folder's group (OwnersToGive).
  TTempFile(const TFilePlace& place, const std::filesystem::path& file, const struct stat* replaced,
            TSaveEnv& env);
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  ~TTempFile();

  // Writes data whole; a short write that makes no progress is a full disk.
  void Write(std::string_view data);
  // Flushes, closes and renames over the file; the old file stays until the new
  // contents are on disk.
  void Commit();

 private:
  [[noreturn]] void Fail(int code);
  void KeepOwnersAndBits(const struct stat& made, const struct stat* replaced);

  const TFilePlace& Place;
  std::filesystem::path File;
  std::string Name;
  TSaveEnv& Env;
  TFd Fd;
  bool Committed = false;
};
