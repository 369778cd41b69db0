// SPDX-License-Identifier: MIT
// A save that runs inside exit() after an earlier save in the same process, as the
// game's save for a lost display does: nothing the first save left behind with static
// storage duration, which exit destroys before the handler runs, may be used then.
// Under AddressSanitizer a use would be reported; elsewhere it crashed or threw.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <optional>

#include "child_wait.h"
#include "score_printers.h"
#include "scores/score_store.h"
#include "temp_dir.h"

extern char** environ;

namespace {

TEST(ExitSave, SaveInsideExitAfterAnEarlierSaveWritesBothEntries) {
  TTempDir dir;
  const std::string file = dir.Path("hs.dat").string();
  char* argv[] = {const_cast<char*>(VORTELL_EXIT_SAVE_CLIENT), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
  const std::optional<int> ended = WaitForChild(pid);
  ASSERT_TRUE(ended) << "exit_save_client saving into " << file << " did not end within " << HangLimitText();
  const int status = *ended;
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the first save failed; 4: the save at exit failed";
  TScoreTable expected;
  expected.At(2, 3) = {30, "Ann"};
  expected.At(2, 5) = {40, "Ben"};
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, file));
  EXPECT_EQ(stored, expected);
}

}  // namespace
