// SPDX-License-Identifier: MIT
// The box after a failed save of the score file: what it says, what it offers, and
// the choice each way of leaving it gives.
#include "windows/failed_save_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

namespace {

// What the box showed while it was open.
struct TSeenBox {
  bool Found = false;
  QString Caption, Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
  QMessageBox::StandardButton Default = QMessageBox::NoButton;
  bool Modal = false;
  QWidget* Parent = nullptr;
};

// Opens the box for error, reads it once it is up, then leaves it by `leave`.
TSaveFailureChoice AskAndLeave(QWidget* parent, const TScoreSaveError& error, TSeenBox& seen,
                               const std::function<void(QMessageBox&)>& leave) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;  // Found stays false; nothing is left open to hang on
    seen = {true,           box->windowTitle(),     box->text(),
            box->icon(),    box->standardButtons(), box->standardButton(box->defaultButton()),
            box->isModal(), box->parentWidget()};
    leave(*box);
  });
  return AskAfterFailedSave(parent, error);
}

struct TLeaveCase {
  const char* Way;
  std::function<void(QMessageBox&)> Leave;
  TSaveFailureChoice Expected;
};

TEST(FailedSaveBox, EachWayOutGivesItsChoice) {
  const TLeaveCase cases[] = {
      {"Retry clicked", [](QMessageBox& box) { box.button(QMessageBox::Retry)->click(); },
       TSaveFailureChoice::Retry},
      {"Cancel clicked", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); },
       TSaveFailureChoice::Cancel},
      {"Enter, on the default button", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
       TSaveFailureChoice::Retry},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, TSaveFailureChoice::Cancel},
      {"closed by the window system", [](QMessageBox& box) { box.close(); }, TSaveFailureChoice::Cancel},
  };
  const TScoreSaveError error("/nowhere/hs.dat", "No such file or directory");
  for (const TLeaveCase& c : cases) {
    SCOPED_TRACE(c.Way);
    QWidget parent;
    TSeenBox seen;
    EXPECT_EQ(AskAndLeave(&parent, error, seen, c.Leave), c.Expected);
    EXPECT_TRUE(seen.Found) << "no modal box opened";
  }
}

TEST(FailedSaveBox, NamesTheFileAndOffersRetryFirst) {
  QWidget parent;
  TSeenBox seen;
  const TScoreSaveError error("/nowhere/hs.dat", "No such file or directory");
  AskAndLeave(&parent, error, seen, [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
  ASSERT_TRUE(seen.Found);
  EXPECT_EQ(seen.Text, "Cannot save the highscores to \"/nowhere/hs.dat\": No such file or directory");
  EXPECT_EQ(seen.Caption, QGuiApplication::applicationDisplayName());
  EXPECT_EQ(seen.Icon, QMessageBox::Critical);
  EXPECT_EQ(seen.Buttons, QMessageBox::Retry | QMessageBox::Cancel);
  EXPECT_EQ(seen.Default, QMessageBox::Retry);
  EXPECT_TRUE(seen.Modal);
  EXPECT_EQ(seen.Parent, &parent);
}

}  // namespace
