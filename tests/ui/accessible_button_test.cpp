// SPDX-License-Identifier: MIT
// A button's key as assistive tools read it: AT-SPI's "mnemonic;sequence;accelerator"
// with the key in GTK's names, which Orca turns into "Ctrl+H"; the press still presses.
#include "ui/accessible_button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QToolButton>
#include <QtTest/QTest>

#include "common/wait_limit.h"

namespace {

struct TKeyCase {
  QKeySequence Key;
  const char* Name;
};

TEST(AccessibleButton, KeysHaveGtkAcceleratorNames) {
  const TKeyCase cases[] = {
      {QKeySequence(Qt::Key_Return), "Return"},
      {QKeySequence(Qt::CTRL | Qt::Key_H), "<Control>h"},
      {QKeySequence(Qt::CTRL | Qt::Key_S), "<Control>s"},
      {QKeySequence(Qt::Key_F1), "F1"},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), "<Control><Shift>a"},
      {QKeySequence(Qt::ALT | Qt::Key_F4), "<Alt>F4"},
      {QKeySequence(), ""},
  };
  for (const TKeyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AcceleratorName(c.Key).toStdString(), c.Name);
  }
}

class AccessibleButtonPress : public ::testing::Test {
 protected:
  void SetUp() override {
    Button.setText("Help");
    SetAccessibleKey(Button, QKeySequence(Qt::CTRL | Qt::Key_H));
    QObject::connect(&Button, &QToolButton::clicked, [this] { ++Clicks; });
    Button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Button));
    Iface = QAccessible::queryAccessibleInterface(&Button);
    ASSERT_NE(Iface, nullptr);
    Actions = Iface->actionInterface();
    ASSERT_NE(Actions, nullptr);
  }

  QToolButton Button;
  int Clicks = 0;
  QAccessibleInterface* Iface = nullptr;
  QAccessibleActionInterface* Actions = nullptr;
};

TEST_F(AccessibleButtonPress, PressOffersTheKeyAsAccelerator) {
  EXPECT_EQ(Iface->role(), QAccessible::Button);
  EXPECT_EQ(Iface->text(QAccessible::Name), "Help");
  ASSERT_EQ(Actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            QStringList({"", "", "<Control>h"}));
}

TEST_F(AccessibleButtonPress, PressClicksAnEnabledButtonOnly) {
  // As Qt's own buttons do: the button shows pressed at once and clicks a moment later.
  Actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(Button.isDown());
  EXPECT_TRUE(QTest::qWaitFor([this] { return Clicks == 1; }, WaitLimitMs)) << "the press did not click";
  Button.setEnabled(false);
  // Its key can still be read while it is disabled; pressing does nothing then.
  EXPECT_EQ(Actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).value(2), "<Control>h");
  EXPECT_TRUE(Iface->state().disabled);
  Actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(Button.isDown()) << "a disabled button's press began";
  QApplication::processEvents();
  EXPECT_EQ(Clicks, 1);
}

}  // namespace
