// SPDX-License-Identifier: MIT
// Saves from separate processes into one folder, as two games started from the
// desktop menu do: each process is a real score_client, stopped at a chosen step of its
// save (it sends itself SIGSTOP there) to be held, let go on, or killed.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "child_wait.h"
#include "common/score_saving.h"
#include "score_printers.h"
#include "scores/file_lock.h"
#include "scores/score_store.h"
#include "temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One score_client process, killed if the test leaves it behind. It waits minutes for
// another save's lock, where the game waits seconds: on a loaded machine the save that
// holds the lock may be slow, and only a hang should fail a test.
class TClient {
 public:
  TClient(const fs::path& file, const TSaving& save, const std::string& stopAt = {})
      : What("score_client saving " + std::to_string(save.Dims) + "x" + std::to_string(save.Size) + " in " +
             std::to_string(save.Time) + " s by " + save.Name + " into " + file.string()) {
    std::vector<std::string> args = {
        VORTELL_SCORE_CLIENT,      "--lock-wait=120",         file.string(), std::to_string(save.Dims),
        std::to_string(save.Size), std::to_string(save.Time), save.Name};
    if (!stopAt.empty()) args.push_back(stopAt);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&Pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) Pid = -1;
    StopAt = stopAt;
  }
  TClient(const TClient&) = delete;
  TClient& operator=(const TClient&) = delete;
  ~TClient() {
    if (Pid > 0 && !Ended) Kill();
  }

  bool Started() const { return Pid > 0; }

  // Waits until the client has stopped at its step; false when it ended first or hung,
  // with Problem() saying which.
  bool WaitStopped() {
    const std::optional<int> status = WaitForChild(Pid, WUNTRACED);
    if (status && WIFSTOPPED(*status)) return true;
    Ended = true;
    Trouble = What +
              (status ? " ended before it stopped at " : " did not stop within " + HangLimitText() + " at ") +
              StopAt;
    return false;
  }

  void Continue() { kill(Pid, SIGCONT); }

  void Kill() {
    kill(Pid, SIGKILL);
    int status = 0;
    waitpid(Pid, &status, 0);
    Ended = true;
  }

  // The exit status; -1 for a client that did not exit normally or hung, Problem() then
  // saying which.
  int WaitExit() {
    const std::optional<int> status = WaitForChild(Pid);
    Ended = true;
    if (status && WIFEXITED(*status)) return WEXITSTATUS(*status);
    Trouble = What + (status ? " was ended by a signal" : " did not end within " + HangLimitText());
    return -1;
  }

  const std::string& Problem() const { return Trouble; }

 private:
  std::string What;
  std::string StopAt;
  std::string Trouble;
  pid_t Pid = -1;
  bool Ended = false;
};

constexpr int Written = 0;
constexpr int NotANewBest = 3;

class SaveBetweenProcesses : public ::testing::Test {
 protected:
  // With a file that holds Before, or in an empty folder (Before then empty).
  explicit SaveBetweenProcesses(bool fileThere = true) {
    if (!fileThere) return;
    Before.At(4, 7) = {300, "Old"};
    SaveScores(Before, File);
  }

  // What the file holds; an empty table while there is none.
  TScoreTable Stored() const {
    TScoreTable table;
    EXPECT_TRUE(LoadScores(table, File) || !fs::exists(File));
    return table;
  }

  TTempDir Dir;
  fs::path File = Dir.Path("hs.dat");
  TScoreTable Before;
};

// ---- Two games saving at once: the second waits for the first and keeps its entry,
// wherever between taking the lock and renaming the first one is held, and also when
// the folder has no file yet.

struct TRaceCase {
  const char* Name;
  TSaving First;  // holds the lock when the second one starts
  TSaving Second;
  int SecondExit;
};

// The steps from taking the lock to the rename, where the first save is held.
const char* const HeldSteps[] = {"locked", "temp-created", "temp-written"};

class TwoGames : public SaveBetweenProcesses,
                 public ::testing::WithParamInterface<std::tuple<TRaceCase, const char*, bool>> {
 protected:
  TwoGames() : SaveBetweenProcesses(std::get<2>(GetParam())) {}
};

TEST_P(TwoGames, SecondSaveWaitsForTheFirstAndKeepsItsEntry) {
  const auto& [c, heldAt, fileThere] = GetParam();
  TClient first(File, c.First, heldAt);
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(first.WaitStopped()) << first.Problem();
  // The second one stops where it finds the lock held, before it may read or write.
  TClient second(File, c.Second, "lock-busy");
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(second.WaitStopped()) << "the second save did not wait for the lock: " << second.Problem();
  EXPECT_EQ(Stored(), Before) << "written while another save held the lock";

  second.Continue();
  first.Continue();
  EXPECT_EQ(first.WaitExit(), Written) << first.Problem();
  EXPECT_EQ(second.WaitExit(), c.SecondExit) << second.Problem();

  TScoreTable expected = Before;
  expected.At(c.First.Dims, c.First.Size) = {c.First.Time, c.First.Name};
  if (c.SecondExit == Written) expected.At(c.Second.Dims, c.Second.Size) = {c.Second.Time, c.Second.Name};
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, File));
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(EntryNames(Dir.Dir()), (std::set<std::string>{"hs.dat", ".hs.dat.lock"}));
}

const TRaceCase RaceCases[] = {
    {"AnnThenBen", {2, 3, 30, "Ann"}, {2, 5, 40, "Ben"}, Written},
    {"BenThenAnn", {2, 5, 40, "Ben"}, {2, 3, 30, "Ann"}, Written},
    {"FasterSecondReplaces", {3, 3, 30, "Slow"}, {3, 3, 20, "Fast"}, Written},
    {"SlowerSecondLosesToTheFaster", {3, 3, 20, "Fast"}, {3, 3, 30, "Slow"}, NotANewBest},
};

INSTANTIATE_TEST_SUITE_P(Orders, TwoGames,
                         ::testing::Combine(::testing::ValuesIn(RaceCases), ::testing::ValuesIn(HeldSteps),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           std::string step = std::get<1>(info.param);
                           std::erase(step, '-');
                           return std::string(std::get<0>(info.param).Name) + "_HeldAt_" + step +
                                  (std::get<2>(info.param) ? "_FileThere" : "_EmptyFolder");
                         });

// Three games whose windows close at once in a folder without a file: the one that
// takes the lock first makes the file, and the two waiting add their entries to it.
TEST(ThreeGames, EveryEntryIsKeptInAFolderWithoutAFile) {
  TTempDir dir;
  const fs::path file = dir.Path("hs.dat");
  const TSaving saves[] = {{2, 3, 30, "Ann"}, {2, 4, 40, "Ben"}, {3, 3, 50, "Cy"}};
  TClient first(file, saves[0], "locked");
  ASSERT_TRUE(first.WaitStopped()) << first.Problem();
  TClient second(file, saves[1], "lock-busy");
  ASSERT_TRUE(second.WaitStopped()) << "the second save did not wait for the lock: " << second.Problem();
  TClient third(file, saves[2], "lock-busy");
  ASSERT_TRUE(third.WaitStopped()) << "the third save did not wait for the lock: " << third.Problem();
  third.Continue();
  second.Continue();
  first.Continue();
  EXPECT_EQ(first.WaitExit(), Written) << first.Problem();
  EXPECT_EQ(second.WaitExit(), Written) << second.Problem();
  EXPECT_EQ(third.WaitExit(), Written) << third.Problem();
  TScoreTable expected;
  for (const TSaving& save : saves) expected.At(save.Dims, save.Size) = {save.Time, save.Name};
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, file));
  EXPECT_EQ(stored, expected);
}

// A game that only shows the table never waits for one that is saving.
TEST_F(SaveBetweenProcesses, ViewingDoesNotWaitForASave) {
  TClient saving(File, {2, 3, 30, "Ann"}, "locked");
  ASSERT_TRUE(saving.WaitStopped()) << saving.Problem();
  EXPECT_EQ(Stored(), Before);
  saving.Continue();
  EXPECT_EQ(saving.WaitExit(), Written) << saving.Problem();
}

// A save held up (here: stopped) gives up after a while with a report, rather than
// leaving the window that waits for it unanswering.
TEST_F(SaveBetweenProcesses, LockHeldTooLongIsAFailedSave) {
  TClient stopped(File, {2, 3, 30, "Ann"}, "locked");
  ASSERT_TRUE(stopped.WaitStopped()) << stopped.Problem();
  try {
    const TScoreFileLock lock(File, std::chrono::milliseconds(100));
    ADD_FAILURE() << "took a lock that another process holds";
  } catch (const TScoreSaveError& error) {
    EXPECT_NE(std::string(error.what()).find("another game is saving into it"), std::string::npos)
        << error.what();
  }
  stopped.Continue();
  EXPECT_EQ(stopped.WaitExit(), Written) << stopped.Problem();
  // Free again: taken at once.
  EXPECT_NO_THROW(TScoreFileLock(File, std::chrono::milliseconds(0)));
}

// ---- A save killed at any step: the file is old or new, and the next save leaves no
// temporary file and takes the lock that the killed one held.

struct TKillCase {
  const char* Step;
  bool NewFile;   // whether the killed save's entry is in the file
  bool TempLeft;  // whether the killed save left its temporary file
};

class KilledSave : public SaveBetweenProcesses, public ::testing::WithParamInterface<TKillCase> {};

TEST_P(KilledSave, FileIsOldOrNewAndTheNextSaveCleansUp) {
  TClient killed(File, {2, 3, 30, "Ann"}, GetParam().Step);
  ASSERT_TRUE(killed.WaitStopped()) << killed.Problem();
  killed.Kill();
  EXPECT_EQ(EntryNames(Dir.Dir()).count(".hs.dat.tmp"), GetParam().TempLeft ? 1u : 0u);
  TScoreTable expected = Before;
  if (GetParam().NewFile) expected.At(2, 3) = {30, "Ann"};
  EXPECT_EQ(Stored(), expected);

  TClient next(File, {2, 5, 40, "Ben"});
  EXPECT_EQ(next.WaitExit(), Written) << next.Problem();
  expected.At(2, 5) = {40, "Ben"};
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(EntryNames(Dir.Dir()), (std::set<std::string>{"hs.dat", ".hs.dat.lock"}));
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledSave,
                         ::testing::Values(TKillCase{"locked", false, false},
                                           TKillCase{"temp-created", false, true},
                                           TKillCase{"temp-written", false, true},
                                           TKillCase{"renamed", true, false}),
                         [](const auto& info) {
                           std::string name = info.param.Step;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
