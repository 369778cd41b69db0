// SPDX-License-Identifier: MIT
// The main window's buttons that open windows, and their keys: a click returns before
// its window opens (so an assistive tool's press of the button never waits on a modal
// window), the window then follows from the event loop, and Ctrl+H, Ctrl+A and Ctrl+S
// do what "Help", "About" and "View highscores" do, under the same rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <optional>
#include <string>
#include <vector>

#include "common/child.h"
#include "common/main_window_probe.h"
#include "windows/game_flow_test_support.h"
#include "windows/main_window.h"

namespace {

// Which window each link opened, in order.
class ButtonActions : public ::testing::Test {
 protected:
  void SetUp() override {
    Window.Links.RunSettings = [this]() -> std::optional<TGameSettings> {
      Opened.push_back("settings");
      return Settings;
    };
    Window.Links.ShowWait = [](const QString&) {};
    Window.Links.HideWait = [] {};
    Window.Links.ShowHelp = [this] { Opened.push_back("help"); };
    Window.Links.ShowAbout = [this] { Opened.push_back("about"); };
    Window.Links.ShowScores = [this](uint8_t, uint8_t, int32_t seconds) {
      if (seconds < 0) Opened.push_back("highscores");
      return seconds < 0;
    };
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  }

  void RunQueued() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

  std::string OpenedText() const {
    std::string text;
    for (const std::string& name : Opened) text += name + " ";
    return text;
  }

  uint32_t Seed = 1;
  TFMain Window{TestEnv(TClock::now, [this] { return Seed; })};
  std::vector<std::string> Opened;
  std::optional<TGameSettings> Settings;  // none: the settings dialog is closed
};

struct TButtonWindow {
  const char* Button;
  const char* Window;
};

const TButtonWindow ButtonWindows[] = {{"BStart", "settings"},
                                       {"SpeedButton2", "help"},
                                       {"BHighscores", "highscores"},
                                       {"SpeedButton1", "about"}};

TEST_F(ButtonActions, AClickReturnsFirstAndItsWindowFollowsFromTheEventLoop) {
  for (const TButtonWindow& c : ButtonWindows) {
    SCOPED_TRACE(c.Button);
    Opened.clear();
    Window.findChild<QToolButton*>(c.Button)->click();
    EXPECT_EQ(OpenedText(), "") << "the window opened inside the click";
    RunQueued();
    EXPECT_EQ(OpenedText(), std::string(c.Window) + " ");
  }
}

// Two clicks that reach the window before the loop runs the first: the second comes
// while the first one's modal window is open, where a click could not have come.
TEST_F(ButtonActions, AClickQueuedWhileAModalWindowIsOpenOpensNothing) {
  int helps = 0;
  Window.Links.ShowHelp = [&] {
    ++helps;
    QDialog dialog(&Window);
    QTimer::singleShot(50, &dialog, &QDialog::accept);
    dialog.exec();
  };
  Child<QToolButton>(Window, "SpeedButton2")->click();
  Child<QToolButton>(Window, "SpeedButton2")->click();
  RunQueued();
  QCoreApplication::processEvents();
  EXPECT_EQ(helps, 1);
}

TEST_F(ButtonActions, EnterStillOpensTheSettingsAtOnce) {
  QTest::keyClick(&Window, Qt::Key_Return);
  EXPECT_EQ(OpenedText(), "settings ");
}

struct TShortcutCase {
  Qt::Key Key;
  const char* Window;
};

TEST_F(ButtonActions, CtrlHCtrlAAndCtrlSOpenHelpAboutAndHighscores) {
  const TShortcutCase cases[] = {{Qt::Key_H, "help"}, {Qt::Key_A, "about"}, {Qt::Key_S, "highscores"}};
  for (const TShortcutCase& c : cases) {
    SCOPED_TRACE(c.Window);
    Opened.clear();
    QTest::keyClick(static_cast<QWidget*>(nullptr), c.Key, Qt::ControlModifier);
    RunQueued();
    EXPECT_EQ(OpenedText(), std::string(c.Window) + " ");
  }
  // The letters alone, and with Shift, stay keys the game ignores.
  Opened.clear();
  for (Qt::Key key : {Qt::Key_H, Qt::Key_A, Qt::Key_S}) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, Qt::ShiftModifier);
  }
  RunQueued();
  EXPECT_EQ(OpenedText(), "");
}

// During a game "View highscores" is disabled, and so is its key; Help and About work
// in every state.
TEST_F(ButtonActions, CtrlSDoesNothingDuringAGameWhileCtrlHAndCtrlAStillWork) {
  Settings = TGameSettings{2, 3};
  QTest::keyClick(&Window, Qt::Key_Return);
  ASSERT_TRUE(PlayingOf(Window));
  Opened.clear();
  for (Qt::Key key : {Qt::Key_S, Qt::Key_H, Qt::Key_A}) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, Qt::ControlModifier);
    RunQueued();
  }
  EXPECT_EQ(OpenedText(), "help about ");
  EXPECT_TRUE(PlayingOf(Window));
}

}  // namespace
