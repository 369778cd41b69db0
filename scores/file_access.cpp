// SPDX-License-Identifier: MIT
#include "scores/file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "scores/save_error.h"

namespace fs = std::filesystem;

std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t maxBytes) {
  // Anything but a regular file (a directory, a FIFO that would block) is unreadable.
  std::error_code error;
  if (!fs::is_regular_file(file, error)) {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  // One byte more than allowed tells a file at the limit from a larger one
  // without trusting a size that may change while we read.
  std::string data(maxBytes + 1, '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (in.bad() || static_cast<std::size_t>(in.gcount()) > maxBytes) {
    return std::nullopt;
  }
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

namespace {

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

// A new file beside the target; removed on destruction unless Commit() ran.
class TTempFile {
 public:
  explicit TTempFile(const fs::path& target) : Target(target) {
    const fs::path dir = target.parent_path();
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "." + string.
    std::string stem = ".";
    stem += target.filename().string();
    stem += '.';
    stem += std::to_string(getpid());
    // O_EXCL never opens someone else's file; a stale one from a crashed run
    // only moves us to the next number.
    for (int attempt = 0; attempt < 100 && Fd < 0; ++attempt) {
      Path = dir / (stem + "-" + std::to_string(attempt) + ".tmp");
      Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (Fd < 0 && errno != EEXIST) {
        break;
      }
    }
    if (Fd < 0) {
      throw TScoreSaveError(Target, ErrnoText(errno));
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
    if (rename(Path.c_str(), Target.c_str()) != 0) {
      Fail(errno);
    }
    Committed = true;
  }

 private:
  [[noreturn]] void Fail(int code) { throw TScoreSaveError(Target, ErrnoText(code)); }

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
  TTempFile temp(file);
  temp.Write(data);
  temp.Commit();
  SyncDirectory(file.parent_path());
}
