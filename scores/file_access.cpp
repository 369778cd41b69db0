// SPDX-License-Identifier: MIT
#include "scores/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <regex>
#include <system_error>

#include "scores/save_error.h"
#include "scores/save_steps.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Fail(TReadFailure failure, TReadFailure* why) {
  if (why) {
    *why = failure;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t maxBytes, TReadFailure* why) {
  // Anything but a regular file (a directory, a FIFO that would block) is unreadable.
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) {
    return Fail(TReadFailure::Missing, why);
  }
  // A folder on the way that we may not search.
  if (status.type() == fs::file_type::none) {
    return Fail(TReadFailure::Unreadable, why);
  }
  if (!fs::is_regular_file(status)) {
    return Fail(TReadFailure::NotRegularFile, why);
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return Fail(TReadFailure::Unreadable, why);
  }
  // One byte more than allowed tells a file at the limit from a larger one
  // without trusting a size that may change while we read.
  std::string data(maxBytes + 1, '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (in.bad()) {
    return Fail(TReadFailure::Unreadable, why);
  }
  if (static_cast<std::size_t>(in.gcount()) > maxBytes) {
    return Fail(TReadFailure::TooLarge, why);
  }
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

fs::path LinkTarget(const fs::path& file) {
  // The kernel's own limit on links followed in one path lookup.
  constexpr int MaxLinks = 40;
  fs::path path = file;
  std::error_code error;
  for (int hop = 0; hop < MaxLinks && fs::is_symlink(fs::symlink_status(path, error)); ++hop) {
    const fs::path next = fs::read_symlink(path, error);
    if (error) {
      break;
    }
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

fs::path HiddenSibling(const fs::path& target, std::string_view suffix) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "." + string.
  std::string name = ".";
  name += target.filename().string();
  name += suffix;
  return target.parent_path() / name;
}

namespace {

// The temporary file's name beside target: ".hs.dat.tmp" for "hs.dat". One fixed name
// under the lock, so a save killed halfway leaves at most this one file, which the next
// save removes first.
fs::path TempPath(const fs::path& target) { return HiddenSibling(target, ".tmp"); }

// Removes what killed saves left beside target: the temporary file of the fixed name,
// and those named ".hs.dat.<pid>-<n>.tmp" by builds that saved without a lock.
void RemoveStaleTemps(const fs::path& target) {
  unlink(TempPath(target).c_str());
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = HiddenSibling(target, ".").filename().string();
  static const std::regex OldTempPattern("[0-9]+-[0-9]+\\.tmp");
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && std::regex_match(name.substr(prefix.size()), OldTempPattern)) {
      unlink(entry.path().c_str());
    }
  }
}

// Whether the one saving may write the existing target. Root may write any file, so for
// root the owner's write bit says whether the player meant the file to stay as it is.
bool MayWrite(const fs::path& target, const struct stat& info) {
  if (geteuid() == 0) {
    return (info.st_mode & S_IWUSR) != 0;
  }
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// The new file beside the target; removed on destruction unless Commit() ran.
class TTempFile {
 public:
  // file is what errors name; keptMode the permission bits of the file it replaces, if
  // any. A file where none was gets what the umask leaves of 0666.
  TTempFile(const fs::path& file, const fs::path& target, std::optional<mode_t> keptMode)
      : File(file), Target(target), Path(TempPath(target)) {
    // O_EXCL and O_NOFOLLOW never write through a file or link someone put there. A file
    // that replaces another starts private and gets that one's bits next, so it is never
    // readable by more people than the old one, not even for a moment.
    Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, keptMode ? 0600 : 0666);
    if (Fd < 0) {
      throw TScoreSaveError(File, ErrorText(errno));
    }
    // Set outright, not through the umask: the old file's bits are what the player chose.
    if (keptMode && fchmod(Fd, *keptMode) != 0) {
      Fail(errno);
    }
  }

  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  ~TTempFile() {
    if (Fd >= 0) {
      close(Fd);
    }
    if (!Committed) {
      unlink(Path.c_str());
    }
  }

  void Write(std::string_view data) {
    while (!data.empty()) {
      const ssize_t written = write(Fd, data.data(), data.size());
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        Fail(written < 0 ? errno : ENOSPC);
      }
      data.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // Flushes, closes and renames over the target; the old target stays until
  // the new contents are on disk.
  void Commit() {
    if (fsync(Fd) != 0) {
      Fail(errno);
    }
    const int fd = Fd;
    Fd = -1;
    if (close(fd) != 0) {
      Fail(errno);
    }
    ReachSaveStep(TSaveStep::TempWritten);
    if (rename(Path.c_str(), Target.c_str()) != 0) {
      Fail(errno);
    }
    Committed = true;
    ReachSaveStep(TSaveStep::Renamed);
  }

 private:
  [[noreturn]] void Fail(int code) { throw TScoreSaveError(File, ErrorText(code)); }

  fs::path File;
  fs::path Target;
  fs::path Path;
  int Fd = -1;
  bool Committed = false;
};

// Makes the rename itself durable. The new file is already in place, so a
// failure here is not reported: there is nothing left to undo.
void SyncDirectory(const fs::path& dir) {
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

void ReplaceFile(const fs::path& file, std::string_view data) {
  const fs::path target = LinkTarget(file);
  struct stat info {};
  const bool exists = lstat(target.c_str(), &info) == 0;
  if (exists && S_ISREG(info.st_mode) && !MayWrite(target, info)) {
    throw TScoreSaveError(file, "the file is read-only");
  }
  RemoveStaleTemps(target);
  TTempFile temp(file, target, exists ? std::optional<mode_t>(info.st_mode & 0777) : std::nullopt);
  ReachSaveStep(TSaveStep::TempCreated);
  temp.Write(data);
  temp.Commit();
  SyncDirectory(target.parent_path());
}
