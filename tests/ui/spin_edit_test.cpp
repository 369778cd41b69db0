// SPDX-License-Identifier: MIT
#include "ui/spin_edit.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

struct TTypedCase {
  const char* typed;
  int minimum;
  int maximum;
  int expected;
};

void PrintTo(const TTypedCase& c, std::ostream* os) {
  *os << '"' << c.typed << "\" in " << c.minimum << ".." << c.maximum;
}

// Types the text over whatever the field shows, as a user would after selecting it.
void TypeOver(TSpinEdit& edit, const QString& text) {
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, text);
}

class SpinEditTypedText : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(SpinEditTypedText, ReadValueIsClampedIntegerOrMinimum) {
  const TTypedCase& c = GetParam();
  SCOPED_TRACE(::testing::Message() << "typed \"" << c.typed << "\" into " << c.minimum << ".." << c.maximum);
  TSpinEdit edit;
  edit.setLocale(QLocale::c());
  edit.setRange(c.minimum, c.maximum);
  edit.setValue(c.minimum + 1);
  TypeOver(edit, c.typed);
  ASSERT_EQ(edit.text(), QString(c.typed)) << "typed text was refused";
  EXPECT_EQ(edit.Value(), c.expected);
  EXPECT_EQ(edit.text(), QString::number(c.expected)) << "shown text not corrected";
}

INSTANTIATE_TEST_SUITE_P(SizeField, SpinEditTypedText,
                         ::testing::Values(TTypedCase{"12", 3, 10, 10}, TTypedCase{"", 3, 10, 3},
                                           TTypedCase{"1", 3, 10, 3}, TTypedCase{"-4", 3, 10, 3},
                                           TTypedCase{"+9", 3, 10, 9}, TTypedCase{"99999999999", 3, 10, 10},
                                           TTypedCase{"8.7", 3, 10, 3}, TTypedCase{"7", 3, 10, 7},
                                           TTypedCase{"010", 3, 10, 10}, TTypedCase{"+", 3, 10, 3},
                                           TTypedCase{"-", 3, 10, 3}, TTypedCase{".", 3, 10, 3}, TTypedCase{"5.", 3, 10, 3},
                                           TTypedCase{"1.2.3", 3, 10, 3}, TTypedCase{"5-", 3, 10, 3},
                                           TTypedCase{"-99999999999", 3, 10, 3},
                                           TTypedCase{"00000000000000000006", 3, 10, 6}));

INSTANTIATE_TEST_SUITE_P(DimsField, SpinEditTypedText,
                         ::testing::Values(TTypedCase{"12", 2, 4, 4}, TTypedCase{"", 2, 4, 2},
                                           TTypedCase{"1", 2, 4, 2}, TTypedCase{"-4", 2, 4, 2},
                                           TTypedCase{"+3", 2, 4, 3}, TTypedCase{"99999999999", 2, 4, 4},
                                           TTypedCase{"3.9", 2, 4, 2}, TTypedCase{"+-3", 2, 4, 2}));

TEST(SpinEdit, RefusesLettersSpacesAndOtherPunctuation) {
  TSpinEdit edit;
  edit.setLocale(QLocale::c());
  edit.setRange(3, 10);
  TypeOver(edit, "4a ,x5");
  EXPECT_EQ(edit.text(), "45");
}

TEST(SpinEdit, DecimalSeparatorFollowsTheLocale) {
  TSpinEdit edit;
  edit.setLocale(QLocale(QLocale::German));
  edit.setRange(3, 10);
  TypeOver(edit, "8.7");
  EXPECT_EQ(edit.text(), "87") << "'.' is not the German separator";
  TypeOver(edit, "8,7");
  EXPECT_EQ(edit.text(), "8,7");
  EXPECT_EQ(edit.Value(), 3) << "a fraction is not an integer";
}

TEST(SpinEdit, LosingFocusCorrectsTheShownText) {
  TSpinEdit edit;
  edit.setLocale(QLocale::c());
  edit.setRange(3, 10);
  TypeOver(edit, "12");
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&edit, &focusOut);
  EXPECT_EQ(edit.text(), "10");
  EXPECT_EQ(edit.value(), 10);
}

TEST(SpinEdit, InRangeTextIsTakenWhileTyping) {
  TSpinEdit edit;
  edit.setRange(3, 10);
  edit.setValue(8);
  TypeOver(edit, "5");
  EXPECT_EQ(edit.value(), 5);
}

TEST(SpinEdit, ClearedFieldReadsAsMinimum) {
  TSpinEdit edit;
  edit.setRange(3, 10);
  edit.setValue(3);
  edit.clear();
  EXPECT_EQ(edit.Value(), 3);
  EXPECT_EQ(edit.text(), "3");
}

}  // namespace
