// SPDX-License-Identifier: MIT
// A session that ends while the highscores window is open: the real start-up in its own
// process (session_end_probe), a signal from outside, as a logout sends it. The name
// typed so far is saved as the close box would save it, and the program ends with the
// status of a normal closing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../scores/score_printers.h"
#include "common/wait_limit.h"
#include "scores/score_store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The probe's run: started in dir, "ready" awaited, signal sent, end awaited.
struct TProbeRun {
  bool Ready = false;
  bool Ended = false;  // by itself, within the time limit
  bool Exited = false;
  int Status = -1;
  std::string Errors;  // its standard error
};

// afterSignal, when given, runs right after the signal is sent, with the probe's pid;
// signal 0 sends none (the probe ends by itself).
// The probe starts with SIGXFSZ at its default action (ending the process) and, when
// fileSizeLimit is given, with that file size limit (ulimit -f).
TProbeRun RunProbe(const fs::path& dir, const std::vector<std::string>& args, int signal,
                   const std::function<void(pid_t)>& afterSignal = {}, rlim_t fileSizeLimit = RLIM_INFINITY) {
  TProbeRun run;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  const fs::path errors = dir / "probe-stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> all = {VORTELL_SESSION_END_PROBE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // The child takes the limit with it; this process has it back once the child runs.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit lowered = saved;
  lowered.rlim_cur = std::min(fileSizeLimit, saved.rlim_max);
  setrlimit(RLIMIT_FSIZE, &lowered);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  setrlimit(RLIMIT_FSIZE, &saved);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  std::string said;
  pollfd readable{out[0], POLLIN, 0};
  while (said.find("ready\n") == std::string::npos && poll(&readable, 1, WaitLimitMs) > 0) {
    char buffer[64];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    said.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  run.Ready = said.find("ready\n") != std::string::npos;
  if (run.Ready) kill(pid, signal);
  if (run.Ready && afterSignal) afterSignal(pid);
  // A probe that has not ended within WaitLimitMs (the lock's limit and minutes more)
  // hangs: it is stopped, and the test fails.
  int status = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitLimitMs);
  while (std::chrono::steady_clock::now() < giveUp && waitpid(pid, &status, WNOHANG) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.Ended = waitpid(pid, &status, WNOHANG) != 0;
  if (!run.Ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  run.Exited = WIFEXITED(status);
  run.Status = run.Exited ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  run.Errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

struct TSignalCase {
  const char* Name;
  int Signal;
  std::vector<std::string> Args;  // DIMS SIZE SECONDS NAME [enter]
  bool Saved;                     // whether hs.dat then holds the entry
};

class SessionEnd : public ::testing::TestWithParam<TSignalCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  fs::path Path() const { return fs::path(Dir.path().toStdString()); }

  QTemporaryDir Dir;
};

TEST_P(SessionEnd, SignalClosesTheWindowAsItsCloseBoxAndEndsTheProgram) {
  const TSignalCase& c = GetParam();
  TScoreTable before;
  before.At(4, 9) = {500, "Old"};
  SaveScores(before, Path() / "hs.dat");

  const TProbeRun run = RunProbe(Path(), c.Args, c.Signal);
  ASSERT_TRUE(run.Ready) << run.Errors;
  EXPECT_TRUE(run.Exited) << "ended by the signal instead of closing";
  EXPECT_EQ(run.Status, 0) << run.Errors;

  TScoreTable expected = before;
  if (c.Saved) {
    expected.At(std::stoi(c.Args[0]), std::stoi(c.Args[1])) = {std::stoi(c.Args[2]), c.Args[3]};
  }
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, Path() / "hs.dat"));
  EXPECT_EQ(stored, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SessionEnd,
    ::testing::Values(TSignalCase{"TermWhileTyping", SIGTERM, {"2", "5", "42", "Ann"}, true},
                      TSignalCase{"HangUpWhileTyping", SIGHUP, {"3", "4", "17", "Bob Lee"}, true},
                      TSignalCase{"TermAfterEnter", SIGTERM, {"4", "10", "99999", "Cy", "enter"}, true},
                      TSignalCase{"TermWithNothingTyped", SIGTERM, {"2", "3", "0", ""}, true},
                      TSignalCase{"TermWhileViewing", SIGTERM, {"0", "0", "-1", "ignored"}, false},
                      // Ctrl+C in the terminal the game was started from.
                      TSignalCase{"InterruptWhileTyping", SIGINT, {"3", "9", "250", "Di"}, true},
                      TSignalCase{"InterruptAfterEnter", SIGINT, {"2", "4", "7", "Ed", "enter"}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// No one is left to answer an error box at a logout: a save that fails then is told on
// standard error, and the program still ends.
TEST(SessionEndFailedSave, ReadOnlyFileIsToldOnStandardErrorAndTheProgramEnds) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "hs.dat";
  TScoreTable before;
  before.At(4, 9) = {500, "Old"};
  SaveScores(before, file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  const TProbeRun run = RunProbe(file.parent_path(), {"2", "5", "42", "Ann"}, SIGTERM);
  ASSERT_TRUE(run.Ready) << run.Errors;
  EXPECT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Errors.find("\"" + file.string() + "\": the file is read-only"), std::string::npos)
      << run.Errors;
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, file));
  EXPECT_EQ(stored, before);
}

// A session manager may send its signal again and again until the process goes: from the
// first one on, the program ends as a closing does, with status 0 and the name saved.
TEST(SessionEndRepeated, SixtySignalsOneMillisecondApartEndWithStatusZero) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "hs.dat";
  const TProbeRun run = RunProbe(file.parent_path(), {"2", "5", "42", "Ann"}, SIGTERM, [](pid_t pid) {
    for (int sent = 1; sent < 60 && kill(pid, SIGTERM) == 0; ++sent) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_TRUE(run.Ready) << run.Errors;
  EXPECT_TRUE(run.Exited) << "ended by a later signal instead of closing";
  EXPECT_EQ(run.Status, 0) << run.Errors;
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, file));
  EXPECT_EQ(stored.At(2, 5), (TScoreEntry{42, "Ann"}));
}

// A file size limit (ulimit -f) that the new file would pass: the write fails as on a full
// disk, and the game, which SIGXFSZ would otherwise end, reports it and leaves the old
// file and no temporary file.
TEST(SessionEndFailedSave, FileSizeLimitIsAFailedSaveNotTheGamesEnd) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "hs.dat";
  TScoreTable before;
  before.At(4, 9) = {500, std::string(120, 'O')};  // the file is over 150 bytes, twice the limit
  SaveScores(before, file);

  const TProbeRun run = RunProbe(file.parent_path(), {"2", "5", "42", "Ann", "close"}, SIGTERM, {}, 75);
  ASSERT_TRUE(run.Ready) << "no error box: " << run.Errors;
  EXPECT_TRUE(run.Exited) << "ended by a signal";
  EXPECT_EQ(run.Status, 0) << run.Errors;
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, file));
  EXPECT_EQ(stored, before);
  EXPECT_FALSE(fs::exists(file.parent_path() / ".hs.dat.tmp"));
}

// The signal comes while the error box of a failed save is up: the box goes as if
// cancelled, the window saves no second time, and the program ends.
TEST(SessionEndFailedSave, SignalDuringTheErrorBoxEndsTheProgram) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "hs.dat";
  fs::create_directory(file);  // a save into a directory fails, for root too

  const TProbeRun run = RunProbe(file.parent_path(), {"2", "5", "42", "Ann", "close"}, SIGTERM);
  ASSERT_TRUE(run.Ready) << "no error box: " << run.Errors;
  EXPECT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 0) << run.Errors;
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(run.Errors.find("Cannot save"), std::string::npos) << "saved a second time: " << run.Errors;
}

// Qt's X11 plugin ends the program through exit() when its display has gone: should a
// Qt do so without a warning the game can tell, the exit handler still saves the name
// typed so far, and the program ends with exit()'s status.
TEST(SessionEndAtExit, ExitWhileANameIsTypedSavesTheNameSoFar) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "hs.dat";
  TScoreTable before;
  before.At(4, 9) = {500, "Old"};
  SaveScores(before, file);

  const TProbeRun run = RunProbe(file.parent_path(), {"2", "5", "42", "Ann", "exit"}, 0);
  ASSERT_TRUE(run.Ready) << run.Errors;
  EXPECT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 1) << run.Errors;
  TScoreTable expected = before;
  expected.At(2, 5) = {42, "Ann"};
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, file));
  EXPECT_EQ(stored, expected);
}

// ---- The signal comes while the close's save waits for another game's lock.

// The lock another game's save holds on dir's "hs.dat", until Release.
class TOtherGamesLock {
 public:
  explicit TOtherGamesLock(const fs::path& dir)
      : Fd(open((dir / ".hs.dat.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666)) {
    Held = Fd >= 0 && flock(Fd, LOCK_EX | LOCK_NB) == 0;
  }
  TOtherGamesLock(const TOtherGamesLock&) = delete;
  TOtherGamesLock& operator=(const TOtherGamesLock&) = delete;
  ~TOtherGamesLock() { Release(); }
  void Release() {
    if (Fd >= 0) close(Fd);
    Fd = -1;
  }

  bool Held = false;

 private:
  int Fd;
};

class SessionEndDuringLockWait : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Before.At(4, 9) = {500, "Old"};
    SaveScores(Before, File());
  }
  fs::path File() const { return fs::path(Dir.path().toStdString()) / "hs.dat"; }

  QTemporaryDir Dir;
  TScoreTable Before;
};

// The other game lets go just after the signal: the save goes on, then the program ends.
TEST_F(SessionEndDuringLockWait, SaveFinishesOnceTheLockIsFreeAndTheProgramEnds) {
  TOtherGamesLock other(File().parent_path());
  ASSERT_TRUE(other.Held);
  const TProbeRun run = RunProbe(File().parent_path(), {"2", "5", "42", "Ann", "wait"}, SIGTERM,
                                 [&](pid_t) { other.Release(); });
  ASSERT_TRUE(run.Ready) << "the save did not wait for the lock: " << run.Errors;
  EXPECT_TRUE(run.Ended) << "did not end by itself";
  EXPECT_TRUE(run.Exited) << "ended by the signal instead of closing";
  EXPECT_EQ(run.Status, 0) << run.Errors;
  TScoreTable expected = Before;
  expected.At(2, 5) = {42, "Ann"};
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, File()));
  EXPECT_EQ(stored, expected);
}

// The other game holds on: the save gives up at the lock's limit, says so on standard
// error (no one is left to answer a box) and the program ends.
TEST_F(SessionEndDuringLockWait, LockHeldPastTheLimitIsToldOnStandardErrorAndTheProgramEnds) {
  TOtherGamesLock other(File().parent_path());
  ASSERT_TRUE(other.Held);
  const TProbeRun run = RunProbe(File().parent_path(), {"2", "5", "42", "Ann", "wait"}, SIGTERM);
  ASSERT_TRUE(run.Ready) << "the save did not wait for the lock: " << run.Errors;
  EXPECT_TRUE(run.Ended) << "did not end by itself";
  EXPECT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 0) << run.Errors;
  std::string expected = "\"";
  expected += File().string();
  expected += "\": another game is saving into it";
  EXPECT_NE(run.Errors.find(expected), std::string::npos) << run.Errors;
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, File()));
  EXPECT_EQ(stored, Before);
}

}  // namespace
