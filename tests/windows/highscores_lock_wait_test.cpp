// SPDX-License-Identifier: MIT
// The close's save while another game holds the score file's lock: the window keeps
// painting meanwhile, saves once the lock is free, and reports a lock held past the
// limit with a chance to retry.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QPixmap>
#include <vector>

#include "common/highscores_probe.h"
#include "highscores_test_support.h"

namespace {

using namespace hstest;

// The lock another game's save holds on "hs.dat" in the current directory, until Release.
class TOtherGamesLock {
 public:
  TOtherGamesLock() : Fd(open(".hs.dat.lock", O_RDONLY | O_CREAT | O_CLOEXEC, 0666)) {
    Held = Fd >= 0 && flock(Fd, LOCK_EX | LOCK_NB) == 0;
  }
  TOtherGamesLock(const TOtherGamesLock&) = delete;
  TOtherGamesLock& operator=(const TOtherGamesLock&) = delete;
  ~TOtherGamesLock() { Release(); }

  bool Held = false;
  void Release() {
    if (Fd >= 0) close(Fd);
    Fd = -1;
  }

 private:
  int Fd;
};

class HighscoresLockWait : public THighscoresTest {
 protected:
  // Opens the window for a new entry of 2x9 in 70 s, types name and closes it; during
  // the save, whatever the event loop runs then (timers, paints) sees the window.
  void EnterAndClose(TFHighscores& window, const std::string& name) {
    ASSERT_TRUE(ShowScoresRunning(window, 2, 9, 70, [&] {
      Type(window, name);
      window.close();
    }));
  }

  // The windows' wait for another game's lock, and their report of a failed save:
  // recorded, then Answer's.
  THighscoresEnv Env(std::chrono::milliseconds lockWait = TScoreFileLock::WaitLimit) {
    THighscoresEnv env;
    env.LockWaitLimit = lockWait;
    env.ReportSaveFailure = [this](QWidget*, const TScoreSaveError& error) {
      Reports.push_back(error.what());
      return Answer();
    };
    return env;
  }

  std::vector<std::string> Reports;
  std::function<TSaveFailureChoice()> Answer = [] { return TSaveFailureChoice::Cancel; };
};

// A lock that slept in the close would run nothing until it gave up: no paint, no
// screen reader's answer, and a lock let go meanwhile would never be seen.
TEST_F(HighscoresLockWait, WindowPaintsWhileTheSaveWaitsAndSavesOnceTheLockIsFree) {
  TOtherGamesLock other;
  ASSERT_TRUE(other.Held);
  TFHighscores window(Env());
  bool ranDuringTheSave = false;
  QImage painted;
  QTimer during;
  during.setSingleShot(true);
  QObject::connect(&during, &QTimer::timeout, [&] {
    ranDuringTheSave = window.SavingOnClose();
    // A paint request answered now, as the window system sends one when uncovered.
    painted = window.grab().toImage();
    other.Release();
  });
  ASSERT_TRUE(ShowScoresRunning(window, 2, 9, 70, [&] {
    Type(window, "Ann");
    during.start(200);
    window.close();
  }));
  EXPECT_TRUE(ranDuringTheSave) << "the event loop did not run while the save waited";
  ASSERT_FALSE(painted.isNull());
  EXPECT_TRUE(ShowsText(painted, NameCellOf(2, 9).x(), NameCellOf(2, 9).y(), "Ann", StandardColor::Red))
      << "the paint during the wait did not show the typed name";
  EXPECT_TRUE(Reports.empty()) << Reports.front();
  EXPECT_EQ(StoredTable().At(2, 9), (TScoreEntry{70, "Ann"}));
}

TEST_F(HighscoresLockWait, LockHeldPastTheLimitIsReportedAndRetryThenSaves) {
  TOtherGamesLock other;
  ASSERT_TRUE(other.Held);
  TFHighscores window(Env(std::chrono::milliseconds(300)));
  Answer = [&] {
    other.Release();
    return TSaveFailureChoice::Retry;
  };
  ASSERT_NO_FATAL_FAILURE(EnterAndClose(window, "Ann"));
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_NE(Reports[0].find("another game is saving into it"), std::string::npos) << Reports[0];
  EXPECT_EQ(StoredTable().At(2, 9), (TScoreEntry{70, "Ann"}));
}

TEST_F(HighscoresLockWait, TheProgramsSaveWaitsTenSecondsForAnotherGame) {
  EXPECT_EQ(THighscoresEnv().LockWaitLimit, std::chrono::seconds(10));
}

}  // namespace
