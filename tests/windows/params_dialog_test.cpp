// SPDX-License-Identifier: MIT
#include "windows/params_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "common/child.h"
#include "common/keys.h"
#include "common/window_checks.h"
#include "ui/spin_edit.h"

namespace {

// Runs the dialog modally and performs `action` inside its nested loop, once the
// dialog is up. Gives exec()'s result; `accepted` counts the OK closings.
struct TRunResult {
  int result = -1;
  int accepted = 0;
};

TRunResult RunDialog(TFParams& dialog, const std::function<void()>& action) {
  TRunResult run;
  const QMetaObject::Connection counter =
      QObject::connect(&dialog, &QDialog::accepted, [&] { ++run.accepted; });
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    action();
    // Whatever the action did, never leave the nested loop running.
    if (dialog.isVisible()) QTimer::singleShot(0, &dialog, [&] { dialog.done(-2); });
  });
  run.result = dialog.exec();
  QApplication::processEvents();  // any second closing would arrive now
  QObject::disconnect(counter);
  return run;
}

TEST(ParamsDialog, CaptionSizeAndCloseBoxOnly) {
  TFParams dialog;
  EXPECT_EQ(dialog.windowTitle(), "Game settings");
  EXPECT_EQ(dialog.size(), QSize(191, 106));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  ExpectCloseBoxOnly(dialog);
}

TEST(ParamsDialog, ControlsHaveTheirPlacesTextsAndRanges) {
  TFParams dialog;
  const struct {
    const char* name;
    const char* text;
    QPoint place;
  } labels[] = {{"Label1", "Number of dimensions", {12, 11}}, {"Label2", "Size of each dimension", {12, 35}}};
  for (const auto& l : labels) {
    SCOPED_TRACE(l.name);
    auto* label = dialog.findChild<QLabel*>(l.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), l.text);
    EXPECT_EQ(label->pos(), l.place);
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(l.text)) << "label text clipped";
  }
  const struct {
    const char* name;
    QRect place;
    int minimum, maximum, initial;
  } fields[] = {{"EDims", {132, 8, 45, 22}, 2, 4, 2}, {"ESize", {132, 32, 45, 22}, 3, 10, 8}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    auto* edit = dialog.findChild<TSpinEdit*>(f.name);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), f.place);
    EXPECT_EQ(edit->minimum(), f.minimum);
    EXPECT_EQ(edit->maximum(), f.maximum);
    EXPECT_EQ(edit->value(), f.initial);
    EXPECT_EQ(edit->text(), QString::number(f.initial));
  }
  auto* ok = dialog.findChild<QPushButton*>("Button1");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "Ok");
  EXPECT_EQ(ok->geometry(), QRect(104, 72, 75, 25));
  EXPECT_TRUE(ok->isDefault());
}

struct TClosingCase {
  const char* how;
  std::function<void(TFParams&)> close;
  int expectedResult;
  int expectedAccepted;
};

void PrintTo(const TClosingCase& c, std::ostream* os) { *os << c.how; }

class ParamsDialogClosing : public ::testing::TestWithParam<TClosingCase> {};

TEST_P(ParamsDialogClosing, GivesOkExactlyOnceOrNotOk) {
  const TClosingCase& c = GetParam();
  SCOPED_TRACE(c.how);
  TFParams dialog;
  const TRunResult run = RunDialog(dialog, [&] { c.close(dialog); });
  EXPECT_EQ(run.result, c.expectedResult);
  EXPECT_EQ(run.accepted, c.expectedAccepted);
  EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ParamsDialogClosing,
    ::testing::Values(
        TClosingCase{"Ok clicked",
                     [](TFParams& d) { QTest::mouseClick(Child<QPushButton>(d, "Button1"), Qt::LeftButton); },
                     QDialog::Accepted, 1},
        TClosingCase{"Enter in EDims",
                     [](TFParams& d) { QTest::keyClick(Child<TSpinEdit>(d, "EDims"), Qt::Key_Return); },
                     QDialog::Accepted, 1},
        TClosingCase{"Enter in ESize",
                     [](TFParams& d) { QTest::keyClick(Child<TSpinEdit>(d, "ESize"), Qt::Key_Return); },
                     QDialog::Accepted, 1},
        TClosingCase{"Enter on Ok",
                     [](TFParams& d) { QTest::keyClick(Child<QPushButton>(d, "Button1"), Qt::Key_Return); },
                     QDialog::Accepted, 1},
        TClosingCase{"keypad Enter in EDims",
                     [](TFParams& d) {
                       QTest::keyClick(Child<TSpinEdit>(d, "EDims"), Qt::Key_Enter, Qt::KeypadModifier);
                     },
                     QDialog::Accepted, 1},
        TClosingCase{"keypad Enter on the dialog",
                     [](TFParams& d) { QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier); },
                     QDialog::Accepted, 1},
        TClosingCase{"close box", [](TFParams& d) { d.close(); }, QDialog::Rejected, 0},
        TClosingCase{"Escape in EDims",
                     [](TFParams& d) { QTest::keyClick(Child<TSpinEdit>(d, "EDims"), Qt::Key_Escape); },
                     QDialog::Rejected, 0},
        TClosingCase{"Escape on Ok",
                     [](TFParams& d) { QTest::keyClick(Child<QPushButton>(d, "Button1"), Qt::Key_Escape); },
                     QDialog::Rejected, 0}));

TEST(ParamsDialog, FocusGoesToDimsAtEveryShowing) {
  TFParams dialog;
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    RunDialog(dialog, [&] {
      EXPECT_EQ(dialog.focusWidget(), Child<TSpinEdit>(dialog, "EDims"));
      Child<TSpinEdit>(dialog, "ESize")->setFocus();
      QTest::keyClick(Child<TSpinEdit>(dialog, "ESize"), Qt::Key_Return);
    });
  }
}

TEST(ParamsDialog, EnterWhileTypingReadsCorrectedValues) {
  const struct {
    const char* size;
    int expected;
  } cases[] = {{"12", 10}, {"", 3}, {"4", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    TFParams dialog;
    const TRunResult run = RunDialog(dialog, [&] {
      TypeOver(*Child<TSpinEdit>(dialog, "ESize"), c.size);
      QTest::keyClick(Child<TSpinEdit>(dialog, "ESize"), Qt::Key_Return);
    });
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_EQ(dialog.Size(), c.expected);
    EXPECT_EQ(Child<TSpinEdit>(dialog, "ESize")->text(), QString::number(c.expected));
  }
}

TEST(ParamsDialog, KeepsAcceptedValuesForTheNextShowing) {
  TFParams dialog;
  RunDialog(dialog, [&] {
    TypeOver(*Child<TSpinEdit>(dialog, "EDims"), "9");
    TypeOver(*Child<TSpinEdit>(dialog, "ESize"), "5");
    QTest::mouseClick(Child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.Dims(), 4);
  EXPECT_EQ(dialog.Size(), 5);
  RunDialog(dialog, [&] {
    EXPECT_EQ(Child<TSpinEdit>(dialog, "EDims")->text(), "4");
    EXPECT_EQ(Child<TSpinEdit>(dialog, "ESize")->text(), "5");
    dialog.close();
  });
  EXPECT_EQ(dialog.Dims(), 4);
  EXPECT_EQ(dialog.Size(), 5);
}

TEST(ParamsDialog, ClosingWithoutOkPutsBackTheLastAcceptedValues) {
  const struct {
    const char* dims;
    const char* size;
  } abandoned[] = {{"3", "7"}, {"", ""}, {"9", "12"}};
  for (const auto& typed : abandoned) {
    SCOPED_TRACE(std::string(typed.dims) + " / " + typed.size);
    TFParams dialog;
    RunDialog(dialog, [&] {
      TypeOver(*Child<TSpinEdit>(dialog, "EDims"), "4");
      TypeOver(*Child<TSpinEdit>(dialog, "ESize"), "6");
      QTest::keyClick(Child<TSpinEdit>(dialog, "ESize"), Qt::Key_Return);
    });
    RunDialog(dialog, [&] {
      TypeOver(*Child<TSpinEdit>(dialog, "EDims"), typed.dims);
      TypeOver(*Child<TSpinEdit>(dialog, "ESize"), typed.size);
      dialog.close();
    });
    RunDialog(dialog, [&] {
      EXPECT_EQ(Child<TSpinEdit>(dialog, "EDims")->text(), "4");
      EXPECT_EQ(Child<TSpinEdit>(dialog, "ESize")->text(), "6");
      QTest::keyClick(Child<TSpinEdit>(dialog, "EDims"), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Dims(), 4);
    EXPECT_EQ(dialog.Size(), 6);
  }
}

}  // namespace
