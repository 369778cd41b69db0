// SPDX-License-Identifier: MIT
// A save through an environment of the test's own: the steps come in order, the new
// contents are flushed before the rename, and a write or a flush that fails (as a full
// or failing disk makes them) is a failed save with the old file untouched.

#include "scores/save_env.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "scores/score_store.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What the save asked of the environment, in order: "write", "sync" or a step's name.
class TRecordingEnv : public TSaveEnv {
 public:
  // The first call of kind failingCall ("write" or "sync") fails with failingErrno.
  explicit TRecordingEnv(std::string failingCall = {}, int failingErrno = 0)
      : FailingCall(std::move(failingCall)), FailingErrno(failingErrno) {}

  void Reached(TSaveStep step) override { Calls.push_back(StepName(step)); }

  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (Record("write")) return TSaveEnv::Write(fd, data, size);
    errno = FailingErrno;
    return -1;
  }

  int Sync(int fd) override {
    if (Record("sync")) return TSaveEnv::Sync(fd);
    errno = FailingErrno;
    return -1;
  }

  std::vector<std::string> Calls;

 private:
  static std::string StepName(TSaveStep step) {
    switch (step) {
      case TSaveStep::LockMade:
        return "lock-made";
      case TSaveStep::LockBusy:
        return "lock-busy";
      case TSaveStep::Locked:
        return "locked";
      case TSaveStep::TempCreated:
        return "temp-created";
      case TSaveStep::TempWritten:
        return "temp-written";
      case TSaveStep::Renamed:
        return "renamed";
    }
    return "?";
  }

  // Records the call; false when it is the one to fail.
  bool Record(const std::string& call) {
    Calls.push_back(call);
    if (call != FailingCall) return true;
    FailingCall.clear();
    return false;
  }

  std::string FailingCall;
  int FailingErrno;
};

class SaveEnv : public ::testing::Test {
 protected:
  SaveEnv() { Table.At(2, 3) = {42, "Ann"}; }

  TTempDir Dir;
  fs::path File = Dir.Path("hs.dat");
  TScoreTable Table;
};

// The whole contents are written, then flushed, and only then renamed over the file.
TEST_F(SaveEnv, StepsComeInOrderAndTheFlushPrecedesTheRename) {
  TRecordingEnv env;
  SaveScores(Table, File, {}, env);
  const std::vector<std::string> expected = {"lock-made", "locked",       "temp-created", "write",
                                             "sync",      "temp-written", "renamed"};
  EXPECT_EQ(env.Calls, expected);
  TScoreTable stored;
  EXPECT_TRUE(LoadScores(stored, File));
  EXPECT_EQ(stored, Table);
}

struct TFailureCase {
  const char* Name;
  const char* Call;
  int Errno;
  const char* Reason;  // strerror's words for Errno
};

class FailingDisk : public SaveEnv, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(FailingDisk, SaveFailsAndTheOldFileStaysAsItWas) {
  const TFailureCase& c = GetParam();
  const std::string old = "old contents of the score file\r\n";
  WriteBytes(File, old);
  for (const bool newBest : {false, true}) {
    SCOPED_TRACE(newBest ? "SaveNewBest" : "SaveScores");
    TRecordingEnv env(c.Call, c.Errno);
    try {
      if (newBest) {
        SaveNewBest(2, 3, {42, "Ann"}, File, {}, env);
      } else {
        SaveScores(Table, File, {}, env);
      }
      ADD_FAILURE() << "the save succeeded although its " << c.Call << " failed";
    } catch (const TScoreSaveError& error) {
      EXPECT_NE(std::string(error.what()).find(std::string("\": ") + c.Reason), std::string::npos)
          << error.what();
    }
    EXPECT_EQ(ReadBytes(File), old);
    EXPECT_EQ(EntryNames(Dir.Dir()), (std::set<std::string>{"hs.dat", ".hs.dat.lock"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FailingDisk,
    ::testing::Values(TFailureCase{"WriteOnAFullDisk", "write", ENOSPC, "No space left on device"},
                      TFailureCase{"WritePastTheSizeLimit", "write", EFBIG, "File too large"},
                      TFailureCase{"FlushOfAFailingDisk", "sync", EIO, "Input/output error"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
