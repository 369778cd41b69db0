// SPDX-License-Identifier: MIT
#include "scores/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "scores/save_error.h"
#include "scores/temp_file.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Fail(TReadFailure failure, TReadFailure* why, int* code = nullptr, int error = 0) {
  if (why) *why = failure;
  if (code) *code = error;
  return std::nullopt;
}

// The failure for errno after a system call on the file failed.
std::optional<std::string> FailWithErrno(TReadFailure* why, int* code) {
  const int error = errno;
  if (error == ENOENT) return Fail(TReadFailure::Missing, why, code, error);
  return Fail(error == ELOOP ? TReadFailure::NotRegularFile : TReadFailure::Unreadable, why, code, error);
}

TReadFailure ReadFailureOf(const TPlaceError& error) {
  switch (error.Kind) {
    case TPlaceError::TKind::NoFileName:
      return TReadFailure::Missing;
    case TPlaceError::TKind::ForeignLink:
      return TReadFailure::ForeignLink;
    case TPlaceError::TKind::NotAFile:
      return TReadFailure::NotRegularFile;
    case TPlaceError::TKind::System:
      break;
  }
  return error.Errno == ENOENT || error.Errno == ENOTDIR ? TReadFailure::Missing : TReadFailure::Unreadable;
}

std::string ReasonOf(const TPlaceError& error) {
  switch (error.Kind) {
    case TPlaceError::TKind::NoFileName:
      return "the path names no file";
    case TPlaceError::TKind::ForeignLink:
      return Quoted(error.Where) + " is a link made by another user";
    case TPlaceError::TKind::NotAFile:
      return "not a regular file";
    case TPlaceError::TKind::System:
      break;
  }
  return ErrorText(error.Errno);
}

// The reason for a place that holds no regular file: the file itself, or where its
// links led.
std::string NotRegularReason(const TFilePlace& place, const fs::path& file) {
  std::error_code error;
  if (fs::absolute(file, error).lexically_normal() == place.Shown.lexically_normal()) {
    return "not a regular file";
  }
  return Quoted(place.Shown) + " is not a regular file";
}

}  // namespace

std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t maxBytes, TReadFailure* why) {
  std::variant<TFilePlace, TPlaceError> found = FindFilePlace(file);
  if (const TPlaceError* error = std::get_if<TPlaceError>(&found)) return Fail(ReadFailureOf(*error), why);
  return ReadSmallFile(std::get<TFilePlace>(found), maxBytes, why);
}

std::optional<std::string> ReadSmallFile(const TFilePlace& place, std::size_t maxBytes, TReadFailure* why,
                                         int* code) {
  // Looked at now, not as the place was found: under a save's lock, what another save
  // wrote meanwhile is what counts.
  struct stat seen = {};
  if (fstatat(place.Folder.Get(), place.Name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
    return FailWithErrno(why, code);
  }
  if (!S_ISREG(seen.st_mode)) return Fail(TReadFailure::NotRegularFile, why, code);
  // Non-blocking and not following: whatever has taken the file's place since it was
  // found is told by fstat, and a FIFO there opens at once instead of waiting for a writer.
  const TFd fd(openat(place.Folder.Get(), place.Name.c_str(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.Valid()) return FailWithErrno(why, code);
  struct stat info = {};
  if (fstat(fd.Get(), &info) != 0) return FailWithErrno(why, code);
  if (!S_ISREG(info.st_mode)) return Fail(TReadFailure::NotRegularFile, why, code);
  // One byte more than allowed tells a file at the limit from a larger one without
  // trusting a size that may change while we read.
  std::string data(maxBytes + 1, '\0');
  std::size_t got = 0;
  while (got < data.size()) {
    const ssize_t part = read(fd.Get(), data.data() + got, data.size() - got);
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) return Fail(TReadFailure::Unreadable, why, code, errno);
    if (part == 0) break;
    got += static_cast<std::size_t>(part);
  }
  if (got > maxBytes) return Fail(TReadFailure::TooLarge, why, code);
  data.resize(got);
  return data;
}

std::string HiddenName(std::string_view name, std::string_view suffix) {
  std::string hidden = ".";
  hidden += name;
  hidden += suffix;
  return hidden;
}

TFilePlace PlaceForSaving(const fs::path& file) {
  std::variant<TFilePlace, TPlaceError> found = FindFilePlace(file);
  if (const TPlaceError* error = std::get_if<TPlaceError>(&found)) {
    throw TScoreSaveError(file, ReasonOf(*error));
  }
  TFilePlace& place = std::get<TFilePlace>(found);
  if (place.Exists && !S_ISREG(place.Info.st_mode)) {
    throw TScoreSaveError(file, NotRegularReason(place, file));
  }
  return std::move(place);
}

namespace {

// Whether the one saving may write the existing file. Root may write any file, so for
// root the owner's write bit says whether the player meant the file to stay as it is.
bool MayWrite(const TFilePlace& place, const struct stat& info) {
  if (geteuid() == 0) return (info.st_mode & S_IWUSR) != 0;
  return faccessat(place.Folder.Get(), place.Name.c_str(), W_OK, AT_EACCESS) == 0;
}

// Makes the rename itself durable. The new file is already in place, so a failure here
// is not reported: there is nothing left to undo.
void SyncFolder(const TFilePlace& place) {
  const TFd folder(openat(place.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Valid()) fsync(folder.Get());
}

}  // namespace

bool CheckReplaceable(const TFilePlace& place, const fs::path& file, struct stat& info) {
  // Looked at again under the lock: the place may have changed since it was found.
  const bool exists = fstatat(place.Folder.Get(), place.Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) throw TScoreSaveError(file, ErrorText(errno));
  if (exists && !S_ISREG(info.st_mode)) throw TScoreSaveError(file, NotRegularReason(place, file));
  if (exists && !MayWrite(place, info)) throw TScoreSaveError(file, "the file is read-only");
  return exists;
}

void ReplaceFile(const TFilePlace& place, const fs::path& file, std::string_view data, TSaveEnv& env) {
  struct stat info = {};
  const bool exists = CheckReplaceable(place, file, info);
  RemoveStaleTemps(place);
  TTempFile temp(place, file, exists ? &info : nullptr, env);
  env.Reached(TSaveStep::TempCreated);
  temp.Write(data);
  temp.Commit();
  SyncFolder(place);
}
