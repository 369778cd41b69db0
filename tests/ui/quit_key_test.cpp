// SPDX-License-Identifier: MIT
// Ctrl+Q: the main window closes as its close box closes it, after every modal window
// open over it has been closed as its own close box closes it, the topmost first.
#include "ui/quit_key.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// A window that writes down each close event it gets and, when told, refuses it.
template <typename TBase>
class TLoggingWindow : public TBase {
 public:
  TLoggingWindow(const char* name, TLog& log, QWidget* parent = nullptr)
      : TBase(parent), Name(name), Log(log) {}
  bool Refuses = false;

 protected:
  void closeEvent(QCloseEvent* event) override {
    Log.push_back(Name + (Refuses ? " refused" : " closed"));
    if (Refuses) {
      event->ignore();
      return;
    }
    TBase::closeEvent(event);
  }

 private:
  std::string Name;
  TLog& Log;
};

class QuitKey : public ::testing::Test {
 protected:
  void SetUp() override {
    Main.setWindowTitle("main");
    Main.resize(200, 100);
    CloseOnQuitKey(Main);
    Main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main));
  }

  // Runs `dialog` modally; `then` runs once it is up, from inside its loop. A dialog
  // that `then` left open fails the test and is ended, so that nothing hangs.
  static int RunModal(QDialog& dialog, const std::function<void()>& then) {
    QTimer::singleShot(0, [&dialog, then] {
      then();
      if (dialog.isVisible()) {
        ADD_FAILURE() << "a modal window stayed open";
        dialog.done(-1);
      }
    });
    return dialog.exec();
  }

  TLog Log;
  TLoggingWindow<QWidget> Main{"main", Log};
};

TEST_F(QuitKey, CtrlQInTheMainWindowClosesIt) {
  QTest::keyClick(&Main, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(Log, TLog{"main closed"});
  EXPECT_FALSE(Main.isVisible());
}

TEST_F(QuitKey, OtherKeysWithQAreLeftToTheWindows) {
  for (const Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
        Qt::KeyboardModifiers(Qt::AltModifier), Qt::ControlModifier | Qt::ShiftModifier,
        Qt::ControlModifier | Qt::AltModifier}) {
    QTest::keyClick(&Main, Qt::Key_Q, modifiers);
  }
  QTest::keyClick(&Main, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(Log, TLog{});
  EXPECT_TRUE(Main.isVisible());
}

TEST_F(QuitKey, ModalWindowsCloseFirstTopmostFirstThenTheMainWindow) {
  TLoggingWindow<QDialog> lower("lower", Log, &Main);
  TLoggingWindow<QDialog> upper("upper", Log, &lower);
  int upperResult = -1;
  const int lowerResult = RunModal(lower, [&] {
    upperResult = RunModal(upper, [&] { QTest::keyClick(&upper, Qt::Key_Q, Qt::ControlModifier); });
  });
  EXPECT_EQ(upperResult, QDialog::Rejected);
  EXPECT_EQ(lowerResult, QDialog::Rejected);
  EXPECT_EQ(Log, (TLog{"upper closed", "lower closed", "main closed"}));
  EXPECT_FALSE(Main.isVisible());
}

// The key pressed in a lower window, say the main window's own, closes the same way.
TEST_F(QuitKey, TheKeyActsTheSameWhicheverWindowHasIt) {
  TLoggingWindow<QDialog> dialog("dialog", Log, &Main);
  RunModal(dialog, [&] { QTest::keyClick(&Main, Qt::Key_Q, Qt::ControlModifier); });
  EXPECT_EQ(Log, (TLog{"dialog closed", "main closed"}));
}

TEST_F(QuitKey, AWindowThatRefusesToCloseKeepsTheProgramRunning) {
  TLoggingWindow<QDialog> dialog("dialog", Log, &Main);
  dialog.Refuses = true;
  RunModal(dialog, [&] {
    QTest::keyClick(&dialog, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(dialog.isVisible());
    dialog.Refuses = false;
    dialog.reject();
  });
  EXPECT_EQ(Log, TLog{"dialog refused"});
  EXPECT_TRUE(Main.isVisible());
}

}  // namespace
