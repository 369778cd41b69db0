// SPDX-License-Identifier: MIT
// A save that fails when the window closes: reported with Retry and Cancel, the old
// file kept. Tests run as root, so failures are made in ways root meets too: "hs.dat"
// as a directory, or a file size limit.

#include <QAbstractButton>
#include <QMessageBox>
#include <algorithm>
#include <vector>

#include "common/file_size_limit.h"
#include "common/quoted.h"
#include "highscores_test_support.h"

namespace {

using namespace hstest;

class HighscoresSaveFailure : public THighscoresTest {
 protected:
  // Makes the window's saves fail until Unblock().
  void Block() {
    fs::create_directory("hs.dat");
    std::ofstream(fs::path("hs.dat") / "keep") << "x";
  }
  void Unblock() { fs::remove_all("hs.dat"); }

  // Opens the window for a new entry, types name and closes it; the reporter answers
  // with answers in turn (Cancel once they run out) and records what it was told.
  void EnterAndClose(TFHighscores& window, const std::string& name, std::vector<TSaveFailureChoice> answers,
                     const std::function<void()>& beforeRetry = {}) {
    Report = [&, answers, beforeRetry](QWidget*, const TScoreSaveError& error) mutable {
      Reports.push_back(error.what());
      Files.push_back(error.File());
      EXPECT_TRUE(window.isVisible()) << "reported after the window went";
      if (Reports.size() > answers.size()) return TSaveFailureChoice::Cancel;
      const TSaveFailureChoice answer = answers[Reports.size() - 1];
      if (answer == TSaveFailureChoice::Retry && beforeRetry) beforeRetry();
      return answer;
    };
    ASSERT_TRUE(ShowScoresRunning(window, 2, 9, 70, [&] {
      Type(window, name);
      window.close();
    }));
  }

  // The windows' report of a failed save, Report's answer (Cancel while it is empty).
  THighscoresEnv Env() {
    THighscoresEnv env;
    env.ReportSaveFailure = [this](QWidget* window, const TScoreSaveError& error) {
      return Report ? Report(window, error) : TSaveFailureChoice::Cancel;
    };
    return env;
  }

  TSaveFailureReport Report;
  std::vector<std::string> Reports;
  std::vector<fs::path> Files;
};

TEST_F(HighscoresSaveFailure, ReportNamesTheFileAndCancelLetsTheWindowCloseUnsaved) {
  Block();
  TFHighscores window(Env());
  ASSERT_NO_FATAL_FAILURE(EnterAndClose(window, "Ann", {TSaveFailureChoice::Cancel}));
  ASSERT_EQ(Reports.size(), 1u);
  // By its absolute path: a player started from the desktop menu does not know the folder.
  const fs::path absolute = fs::current_path() / "hs.dat";
  EXPECT_NE(Reports[0].find(Quoted(absolute)), std::string::npos) << Reports[0];
  EXPECT_EQ(Files[0], absolute);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(fs::is_directory("hs.dat"));
  EXPECT_EQ(FileBytes(fs::path("hs.dat") / "keep"), "x");
}

TEST_F(HighscoresSaveFailure, RetryAfterTheCauseIsGoneSavesTheEntry) {
  Block();
  TFHighscores window(Env());
  ASSERT_NO_FATAL_FAILURE(EnterAndClose(window, "Ann", {TSaveFailureChoice::Retry}, [this] { Unblock(); }));
  EXPECT_EQ(Reports.size(), 1u);
  EXPECT_EQ(StoredTable().At(2, 9), (TScoreEntry{70, "Ann"}));
}

TEST_F(HighscoresSaveFailure, RetryThatFailsAgainIsReportedAgain) {
  Block();
  TFHighscores window(Env());
  EnterAndClose(window, "Ann",
                {TSaveFailureChoice::Retry, TSaveFailureChoice::Retry, TSaveFailureChoice::Cancel});
  EXPECT_EQ(Reports.size(), 3u);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(fs::is_directory("hs.dat"));
}

TEST_F(HighscoresSaveFailure, DiskFullLeavesTheOldFileAsItWas) {
  TScoreTable table;
  table.At(3, 3) = {8, "Kim"};
  StoreTable(table);
  const std::string old = FileBytes();
  TFHighscores window(Env());
  {
    // The new file holds one more entry line, so it is longer than the old one.
    TFileSizeLimit limit(old.size());
    ASSERT_NO_FATAL_FAILURE(EnterAndClose(window, "Ann", {TSaveFailureChoice::Cancel}));
  }
  EXPECT_EQ(Reports.size(), 1u);
  EXPECT_EQ(FileBytes(), old);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".hs.dat.lock", "hs.dat"})) << "a temporary file was left";
}

// The real message box: an error box naming the file, Retry and Cancel, answered
// from a timer inside its own modal loop.
TEST_F(HighscoresSaveFailure, ErrorBoxOffersRetryAndCancel) {
  Block();
  TFHighscores window;
  struct TSeen {
    QString Text;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
    bool OverTheWindow;
  };
  std::vector<TSeen> seen;
  QTimer answerer;
  answerer.setInterval(10);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    seen.push_back({box->text(), box->icon(), box->standardButtons(), box->parentWidget() == &window});
    // Retry the first time (the box comes back, the cause still there), then Cancel.
    box->button(seen.size() == 1 ? QMessageBox::Retry : QMessageBox::Cancel)->click();
  });
  answerer.start();
  ASSERT_TRUE(ShowScoresRunning(window, 2, 9, 70, [&] {
    Type(window, "Ann");
    window.close();
  }));
  answerer.stop();
  ASSERT_EQ(seen.size(), 2u);
  for (const TSeen& box : seen) {
    EXPECT_TRUE(box.Text.contains(QString::fromStdString(Quoted(fs::current_path() / "hs.dat"))))
        << box.Text.toStdString();
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Buttons, QMessageBox::Retry | QMessageBox::Cancel);
    EXPECT_TRUE(box.OverTheWindow);
  }
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(fs::is_directory("hs.dat"));
}

}  // namespace
