// SPDX-License-Identifier: MIT
#include "scores/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "scores/save_error.h"
#include "scores/save_steps.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Fail(TReadFailure failure, TReadFailure* why) {
  if (why) *why = failure;
  return std::nullopt;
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

// A path in double quotes. Appended piece by piece: g++ 12 at -O3 warns falsely
// (-Wrestrict) on "\"" + string.
std::string Quoted(const fs::path& path) {
  std::string quoted = "\"";
  quoted += path.string();
  quoted += '"';
  return quoted;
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

std::optional<std::string> ReadSmallFile(const TFilePlace& place, std::size_t maxBytes, TReadFailure* why) {
  if (!place.Exists) return Fail(TReadFailure::Missing, why);
  if (!S_ISREG(place.Info.st_mode)) return Fail(TReadFailure::NotRegularFile, why);
  // Non-blocking and not following: whatever has taken the file's place since it was
  // found is told by fstat, and a FIFO there opens at once instead of waiting for a writer.
  const TFd fd(openat(place.Folder.Get(), place.Name.c_str(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.Valid()) {
    if (errno == ENOENT) return Fail(TReadFailure::Missing, why);
    return Fail(errno == ELOOP ? TReadFailure::NotRegularFile : TReadFailure::Unreadable, why);
  }
  struct stat info = {};
  if (fstat(fd.Get(), &info) != 0) return Fail(TReadFailure::Unreadable, why);
  if (!S_ISREG(info.st_mode)) return Fail(TReadFailure::NotRegularFile, why);
  // One byte more than allowed tells a file at the limit from a larger one without
  // trusting a size that may change while we read.
  std::string data(maxBytes + 1, '\0');
  std::size_t got = 0;
  while (got < data.size()) {
    const ssize_t part = read(fd.Get(), data.data() + got, data.size() - got);
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) return Fail(TReadFailure::Unreadable, why);
    if (part == 0) break;
    got += static_cast<std::size_t>(part);
  }
  if (got > maxBytes) return Fail(TReadFailure::TooLarge, why);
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

// The temporary file's name beside the file: ".hs.dat.tmp" for "hs.dat". One fixed name
// under the lock, so a save killed halfway leaves at most this one file, which the next
// save removes first.
std::string TempName(const TFilePlace& place) { return HiddenName(place.Name, ".tmp"); }

// Whether text is "<digits>-<digits>.tmp", the end of the temporary names of builds that
// saved without a lock. Matched by hand: a pattern object with static storage would be
// gone when a save runs from an exit handler.
bool IsOldTempEnd(std::string_view text) {
  const auto digits = [&text] {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') ++count;
    text.remove_prefix(count);
    return count > 0;
  };
  if (!digits() || !text.starts_with('-')) return false;
  text.remove_prefix(1);
  return digits() && text == ".tmp";
}

// Removes what killed saves left beside the file: the temporary file of the fixed name,
// and those named ".hs.dat.<pid>-<n>.tmp" by builds that saved without a lock. Names it
// may not remove stay; the save then fails on its own temporary name.
void RemoveStaleTemps(const TFilePlace& place) {
  unlinkat(place.Folder.Get(), TempName(place).c_str(), 0);
  TFd listing(openat(place.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DIR* const folder = listing.Valid() ? fdopendir(listing.Get()) : nullptr;
  if (!folder) return;
  listing.Release();  // the DIR has it now
  const std::string prefix = HiddenName(place.Name, ".");
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.starts_with(prefix) && IsOldTempEnd(name.substr(prefix.size()))) {
      unlinkat(place.Folder.Get(), entry->d_name, 0);
    }
  }
  closedir(folder);
}

// Whether the one saving may write the existing file. Root may write any file, so for
// root the owner's write bit says whether the player meant the file to stay as it is.
bool MayWrite(const TFilePlace& place, const struct stat& info) {
  if (geteuid() == 0) return (info.st_mode & S_IWUSR) != 0;
  return faccessat(place.Folder.Get(), place.Name.c_str(), W_OK, AT_EACCESS) == 0;
}

// The new file beside the target; removed on destruction unless Commit() ran.
class TTempFile {
 public:
  // file is what errors name; keptMode the permission bits of the file it replaces, if
  // any. A file where none was gets what the umask leaves of 0666.
  TTempFile(const TFilePlace& place, const fs::path& file, std::optional<mode_t> keptMode)
      : Place(place), File(file), Name(TempName(place)) {
    // O_EXCL never opens what someone put there, and O_NOFOLLOW and O_NONBLOCK keep it
    // so for a link or a FIFO. A file that replaces another starts private and gets that
    // one's bits next, so it is never readable by more people than the old one.
    Fd = TFd(openat(Place.Folder.Get(), Name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    keptMode ? 0600 : 0666));
    if (!Fd.Valid()) {
      const int code = errno;
      if (code == EEXIST) {
        throw TScoreSaveError(File, Quoted(Place.Shown.parent_path() / Name) + " is in the way");
      }
      throw TScoreSaveError(File, ErrorText(code));
    }
    // A constructor that throws runs no destructor: the file goes here then.
    try {
      struct stat info = {};
      if (fstat(Fd.Get(), &info) != 0) Fail(errno);
      if (!S_ISREG(info.st_mode)) {
        throw TScoreSaveError(File, Quoted(Place.Shown.parent_path() / Name) + " is not a regular file");
      }
      // Set outright, not through the umask: the old file's bits are what the player chose.
      if (keptMode && fchmod(Fd.Get(), *keptMode) != 0) Fail(errno);
    } catch (...) {
      unlinkat(Place.Folder.Get(), Name.c_str(), 0);
      throw;
    }
  }

  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  ~TTempFile() {
    Fd = TFd();
    if (!Committed) unlinkat(Place.Folder.Get(), Name.c_str(), 0);
  }

  void Write(std::string_view data) {
    while (!data.empty()) {
      const ssize_t written = write(Fd.Get(), data.data(), data.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) Fail(written < 0 ? errno : ENOSPC);
      data.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // Flushes, closes and renames over the file; the old file stays until the new
  // contents are on disk.
  void Commit() {
    if (fsync(Fd.Get()) != 0) Fail(errno);
    if (close(Fd.Release()) != 0) Fail(errno);
    ReachSaveStep(TSaveStep::TempWritten);
    if (renameat(Place.Folder.Get(), Name.c_str(), Place.Folder.Get(), Place.Name.c_str()) != 0) Fail(errno);
    Committed = true;
    ReachSaveStep(TSaveStep::Renamed);
  }

 private:
  [[noreturn]] void Fail(int code) { throw TScoreSaveError(File, ErrorText(code)); }

  const TFilePlace& Place;
  fs::path File;
  std::string Name;
  TFd Fd;
  bool Committed = false;
};

// Makes the rename itself durable. The new file is already in place, so a failure here
// is not reported: there is nothing left to undo.
void SyncFolder(const TFilePlace& place) {
  const TFd folder(openat(place.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Valid()) fsync(folder.Get());
}

}  // namespace

void ReplaceFile(const TFilePlace& place, const fs::path& file, std::string_view data) {
  // Looked at again under the lock: the place may have changed since it was found.
  struct stat info = {};
  const bool exists = fstatat(place.Folder.Get(), place.Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) throw TScoreSaveError(file, ErrorText(errno));
  if (exists && !S_ISREG(info.st_mode)) throw TScoreSaveError(file, NotRegularReason(place, file));
  if (exists && !MayWrite(place, info)) throw TScoreSaveError(file, "the file is read-only");
  RemoveStaleTemps(place);
  TTempFile temp(place, file, exists ? std::optional<mode_t>(info.st_mode & 0777) : std::nullopt);
  ReachSaveStep(TSaveStep::TempCreated);
  temp.Write(data);
  temp.Commit();
  SyncFolder(place);
}
