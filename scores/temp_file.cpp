// SPDX-License-Identifier: MIT
#include "scores/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "scores/file_access.h"
#include "scores/file_owners.h"
#include "scores/save_error.h"

namespace {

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

}  // namespace

std::string TempName(const TFilePlace& place) { return HiddenName(place.Name, ".tmp"); }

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

TTempFile::TTempFile(const TFilePlace& place, const std::filesystem::path& file, const struct stat* replaced,
                     TSaveEnv& env)
    : Place(place), File(file), Name(TempName(place)), Env(env) {
  // O_EXCL never opens what someone put there, and O_NOFOLLOW and O_NONBLOCK keep it
  // so for a link or a FIFO. A file that replaces another starts private and gets that
  // one's bits next, so it is never readable by more people than the old one.
  Fd = TFd(openat(Place.Folder.Get(), Name.c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, replaced ? 0600 : 0666));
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
    KeepOwnersAndBits(info, replaced);
  } catch (...) {
    unlinkat(Place.Folder.Get(), Name.c_str(), 0);
    throw;
  }
}

TTempFile::~TTempFile() {
  Fd = TFd();
  if (!Committed) unlinkat(Place.Folder.Get(), Name.c_str(), 0);
}

void TTempFile::Write(std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = Env.Write(Fd.Get(), data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) Fail(written < 0 ? errno : ENOSPC);
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TTempFile::Commit() {
  if (Env.Sync(Fd.Get()) != 0) Fail(errno);
  if (close(Fd.Release()) != 0) Fail(errno);
  Env.Reached(TSaveStep::TempWritten);
  if (renameat(Place.Folder.Get(), Name.c_str(), Place.Folder.Get(), Place.Name.c_str()) != 0) Fail(errno);
  Committed = true;
  Env.Reached(TSaveStep::Renamed);
}

void TTempFile::Fail(int code) { throw TScoreSaveError(File, ErrorText(code)); }

// The owners OwnersToGive names: a save in a shared folder, or root's in a player's, must
// not take the file from the others. The bits of a replaced file are set outright, not
// through the umask: the old file's are what the player chose. After the owners, whose
// change may clear bits.
void TTempFile::KeepOwnersAndBits(const struct stat& made, const struct stat* replaced) {
  if (!GiveOwners(Fd.Get(), made, OwnersToGive(Place, replaced))) Fail(errno);
  if (replaced && fchmod(Fd.Get(), replaced->st_mode & 0777) != 0) Fail(errno);
}
