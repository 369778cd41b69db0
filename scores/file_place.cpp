// SPDX-License-Identifier: MIT
#include "scores/file_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <system_error>

namespace fs = std::filesystem;

TFd& TFd::operator=(TFd&& other) noexcept {
  if (this != &other) {
    if (Fd >= 0) close(Fd);
    Fd = other.Release();
  }
  return *this;
}

TFd::~TFd() {
  if (Fd >= 0) close(Fd);
}

int TFd::Release() {
  const int fd = Fd;
  Fd = -1;
  return fd;
}

namespace {

// The kernel's own limit on links followed in one path lookup.
constexpr int MaxLinks = 40;

// The elements of a path, empty ones and "." dropped, except that a path ending in a
// slash or in "." ends in "." here: it names a folder, never a file in it.
std::deque<std::string> Elements(const std::string& text) {
  std::deque<std::string> elements;
  std::size_t start = 0;
  std::string element;
  for (;;) {
    const std::size_t slash = text.find('/', start);
    element = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!element.empty() && element != ".") elements.push_back(element);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (element.empty() || element == ".") elements.push_back(".");
  return elements;
}

// The text of the link that fd (opened with O_PATH | O_NOFOLLOW) is; empty on failure,
// errno then set.
std::string LinkText(int fd) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t got = readlinkat(fd, "", text.data(), text.size());
    if (got < 0) return {};
    if (static_cast<std::size_t>(got) < text.size()) {
      text.resize(static_cast<std::size_t>(got));
      if (text.empty()) errno = ENOENT;
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// Where a relative path starts, for messages.
fs::path CurrentFolder() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  return error ? fs::path(".") : current;
}

TPlaceError SystemError(int code, const fs::path& where) {
  return TPlaceError{TPlaceError::TKind::System, where, code};
}

// The walk's position: the folder reached so far and its path for messages.
struct TWalk {
  TFd Folder;
  fs::path Shown;

  bool StartAt(bool root, const fs::path& shown) {
    Folder = TFd(open(root ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    Shown = shown;
    return Folder.Valid();
  }
};

// Whether the link whose status is link, in the folder walk is at, may be followed.
// Root's own links only, for root: the folder owner's word would let any player whose
// folder root saves in send root's write to any file of the system.
bool MayFollow(const struct stat& link, const TWalk& walk, int& code) {
  code = 0;
  if (geteuid() == 0) return link.st_uid == 0;
  struct stat folder = {};
  if (fstat(walk.Folder.Get(), &folder) != 0) {
    code = errno;
    return false;
  }
  code = 0;
  return link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

}  // namespace

std::variant<TFilePlace, TPlaceError> FindFilePlace(const fs::path& file) {
  const std::string text = file.string();
  if (text.empty()) return TPlaceError{TPlaceError::TKind::NoFileName, file};
  TWalk walk;
  const bool absolute = text.front() == '/';
  if (!walk.StartAt(absolute, absolute ? fs::path("/") : CurrentFolder())) return SystemError(errno, file);
  std::deque<std::string> rest = Elements(text);
  int links = 0;
  while (!rest.empty()) {
    const std::string element = std::move(rest.front());
    rest.pop_front();
    const bool last = rest.empty();
    if (element == "." || element == "..") {
      const fs::path where = element == "." ? walk.Shown : walk.Shown.parent_path();
      if (last) return TPlaceError{TPlaceError::TKind::NotAFile, where};
      if (element == ".") continue;
      TFd up(openat(walk.Folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!up.Valid()) return SystemError(errno, where);
      walk.Folder = std::move(up);
      walk.Shown = where;
      continue;
    }
    const fs::path here = walk.Shown / element;
    TFd node(openat(walk.Folder.Get(), element.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!node.Valid()) {
      if (errno == ENOENT && last) return TFilePlace{std::move(walk.Folder), element, here, false, {}};
      return SystemError(errno, here);
    }
    struct stat info = {};
    if (fstat(node.Get(), &info) != 0) return SystemError(errno, here);
    if (S_ISLNK(info.st_mode)) {
      int code = 0;
      if (++links > MaxLinks) return SystemError(ELOOP, here);
      if (!MayFollow(info, walk, code)) {
        if (code != 0) return SystemError(code, here);
        return TPlaceError{TPlaceError::TKind::ForeignLink, here};
      }
      const std::string target = LinkText(node.Get());
      if (target.empty()) return SystemError(errno, here);
      const std::deque<std::string> more = Elements(target);
      rest.insert(rest.begin(), more.begin(), more.end());
      // An absolute link starts over at the root; a relative one goes on in its folder.
      if (target.front() == '/' && !walk.StartAt(true, "/")) return SystemError(errno, here);
      continue;
    }
    if (!last) {
      if (!S_ISDIR(info.st_mode)) return SystemError(ENOTDIR, here);
      walk.Folder = std::move(node);
      walk.Shown = here;
      continue;
    }
    return TFilePlace{std::move(walk.Folder), element, here, true, info};
  }
  // Elements() never gives an empty list.
  return TPlaceError{TPlaceError::TKind::NotAFile, walk.Shown};
}
