// SPDX-License-Identifier: MIT
#pragma once

// Waits for the score tests' child processes that end for a hang only: a save takes
// milliseconds, so a limit of minutes holds on a loaded machine and is reached by a
// child that will never get on.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

inline constexpr std::chrono::minutes ChildHangLimit{3};

// The status waitpid gives for pid (options: 0, or WUNTRACED to return at a stop too),
// or nothing once limit has passed: the child is then killed and reaped.
inline std::optional<int> WaitForChild(pid_t pid, int options = 0,
                                       std::chrono::milliseconds limit = ChildHangLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t got = waitpid(pid, &status, options | WNOHANG);
    if (got == pid) return status;
    if (got < 0) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return std::nullopt;
}

// The limit in words, for a failure's message.
inline std::string HangLimitText() {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ChildHangLimit).count()) + " s";
}
