// SPDX-License-Identifier: MIT
#pragma once

// Where a score file lies once the symbolic links on its way are followed, with its
// folder held open: everything a save then reads, creates and renames is reached from
// that folder's descriptor, so a link or folder swapped in afterwards cannot send it
// anywhere else.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <variant>

// An open file descriptor, closed when the object goes; -1 holds none.
class TFd {
 public:
  TFd() = default;
  explicit TFd(int fd) : Fd(fd) {}
  TFd(TFd&& other) noexcept : Fd(other.Release()) {}
  TFd& operator=(TFd&& other) noexcept;
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd();

  int Get() const { return Fd; }
  bool Valid() const { return Fd >= 0; }
  // Hands the descriptor over; the object then holds none.
  int Release();

 private:
  int Fd = -1;
};

struct TFilePlace {
  TFd Folder;                   // the folder that holds the file (an O_PATH descriptor)
  std::string Name;             // the file's name in Folder: no slash, never "." or ".."
  std::filesystem::path Shown;  // the file's absolute path, for messages
  bool Exists = false;          // whether Folder holds Name; never a link when it does
  struct stat Info = {};        // the file's status, when it exists
};

// Why a path leads to no place.
struct TPlaceError {
  enum class TKind {
    NoFileName,   // empty
    ForeignLink,  // a link on the way was made by someone else (Where)
    NotAFile,     // the path ends in a folder ("DIR/", ".", ".."), at Where
    System,       // a system call failed on the way (Errno), at Where
  };
  TKind Kind;
  std::filesystem::path Where;
  int Errno = 0;
};

// Follows file's path one element at a time, without letting the kernel follow any
// symbolic link. A link is followed only when it belongs to the one running (the
// effective user) or to the owner of the folder that holds it, the rule of the kernel's
// protected_symlinks applied to every folder and at every step of a chain: a link that
// someone else planted in a shared folder never leads a save to the player's files.
// Root, for whom no file is closed, follows only links that root made.
// A missing last element is a place too (the file a save would create), also at the end
// of a dangling link. At most 40 links are followed, as the kernel does.
std::variant<TFilePlace, TPlaceError> FindFilePlace(const std::filesystem::path& file);
