// SPDX-License-Identifier: MIT
#include "scores/file_owners.h"

#include <unistd.h>

#include <cerrno>

// Picks the owner and group for a file that a save makes, then applies them with fchown only where
// they differ from the file's status.
TOwners OwnersToGive(const TFilePlace& place, const struct stat* replaced) {
  const bool root = geteuid() == 0;
  if (replaced) return {root ? replaced->st_uid : static_cast<uid_t>(-1), replaced->st_gid};
  struct stat folder = {};
  // A failed fstat also gives {}: both ids stay -1 and GiveOwners returns true without calling
  // fchown.
  if (!root || fstat(place.Folder.Get(), &folder) != 0 || folder.st_uid == 0) return {};
  return {folder.st_uid, folder.st_gid};
}

bool GiveOwners(int fd, const struct stat& info, const TOwners& owners) {
  const bool ownerDiffers = owners.Owner != static_cast<uid_t>(-1) && owners.Owner != info.st_uid;
  const bool groupDiffers = owners.Group != static_cast<gid_t>(-1) && owners.Group != info.st_gid;
  if (!ownerDiffers && !groupDiffers) return true;
  return fchown(fd, owners.Owner, owners.Group) == 0 || errno == EPERM;
}
