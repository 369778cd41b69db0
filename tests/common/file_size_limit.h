// SPDX-License-Identifier: MIT
#pragma once

#include <sys/resource.h>

#include <csignal>

// Lowers the file size limit for this process (root too) so that writes past it fail
// as on a full disk; SIGXFSZ is ignored meanwhile so the write returns an error
// instead of ending the process. Restores both on destruction.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Saved);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = Saved;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);
  }

 private:
  rlimit Saved{};
  void (*OldHandler)(int) = SIG_DFL;
};
