// SPDX-License-Identifier: MIT
#include "scores/save_env.h"

#include <unistd.h>

// Forwards writes and flushes straight to the system, ignores steps, and builds one shared default
// object on first use.
TSaveEnv& TSaveEnv::Default() {
  static TSaveEnv* const system = new TSaveEnv();
  return *system;
}

void TSaveEnv::Reached(TSaveStep /*step*/) {}

ssize_t TSaveEnv::Write(int fd, const void* data, std::size_t size) { return write(fd, data, size); }

int TSaveEnv::Sync(int fd) { return fsync(fd); }
