// SPDX-License-Identifier: MIT
#pragma once

// Who a file that a save makes beside the score file (the new file, the lock file)
// should belong to, so that a save leaves the others' files theirs.

#include <sys/stat.h>

#include "scores/file_place.h"

// An owner and a group for fchown; -1 leaves that one as it is.
struct TOwners {
  uid_t Owner = static_cast<uid_t>(-1);
  gid_t Group = static_cast<gid_t>(-1);
};

// For a file that replaces replaced: its group, and for root its owner too. For a file
// where none was: for root in a folder that another user owns, that user and the
// folder's group, as a file root replaces there keeps them; otherwise nothing, and the
// file is the saver's as any file one makes.
TOwners OwnersToGive(const TFilePlace& place, const struct stat* replaced);

// Gives the file open as fd the owners, where they differ from its status info. The
// kernel lets only root give a file away, and others only a group of their own: a
// refusal (EPERM) leaves the file as it was and is no failure. False, with errno set,
// on any other error.
bool GiveOwners(int fd, const struct stat& info, const TOwners& owners);
