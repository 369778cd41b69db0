// SPDX-License-Identifier: MIT
// The help dialog: its texts line by line, its layout, and the ways it closes.
#include "app/help_dialog.h"
#include "common/window_checks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>

namespace {

// Checks a help dialog from the outside, finding its child widgets by object name and comparing
// their text, geometry, colours and focus with fixed values. Tests of appearance build a dialog
// and read it directly, showing it first where layout or screen position matters. Tests of closing
// go through ExecWhile, which runs an action inside the modal loop and hands back the result code.
// This constant is the result that marks a dialog the action left open; it differs from both
// QDialog::Accepted (1) and QDialog::Rejected (0), so a timeout cannot pass for either.
constexpr int kStillOpen = 42;

// Runs `act` inside the dialog's modal loop and returns exec()'s result; a dialog that
// `act` fails to close is ended with kStillOpen after a while instead of hanging.
int ExecWhile(QDialog& dialog, const std::function<void()>& act) {
  // Queued before exec(), so it fires only once the modal loop is running and the dialog is up.
  QTimer::singleShot(0, &dialog, act);
  // With the dialog as context object, a timer still pending after an early close is dropped when
  // the dialog is destroyed.
  QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(kStillOpen); });
  return dialog.exec();
}

// Splitting keeps empty parts and trailing spaces, so indexes match the memo's lines and the exact
// text can be compared.
QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

// Finds a descendant by both type and object name; a miss is reported with the name that was
// sought.
template <typename T>
T* Child(const QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

TEST(HelpDialog, CaptionAndFixedClientSize) {
  TFHelp help;
  EXPECT_EQ(help.windowTitle(), "Help");
  ExpectFixedClientSize(help, QSize(326, 463));
}

TEST(HelpDialog, TitleBarOffersOnlyTheCloseBox) {
  TFHelp help;
  ExpectCloseBoxOnly(help);
}

TEST(HelpDialog, HelpTextHasItsNineLinesWithTrailingSpaces) {
  TFHelp help;
  const QStringList expected{
      "You are the red point. Your goal is to move through the maze and ",
      "reach the green point. The faster, the better. You can move only ",
      "along light-gray ways.",
      "Move by pressing arrow keys and change views by pressing F1..F6 ",
      "keys (depending of number of dimensions).",
      "Because your views are only 2-dimensional (2D), you see only the ",
      "intersection of the 3D or 4D space by the 2D plane in the place ",
      "you currently are.",
      "Below you can see an different 2D views in an example 3D maze:",
  };
  const QStringList actual = Lines(Child<QPlainTextEdit>(help, "Memo1"));
  // Stops the test on a differing count, since the loop below indexes both lists by the expected
  // size.
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i + 1);
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString());
  }
}

TEST(HelpDialog, ClosingRemarkHasItsTwoLines) {
  TFHelp help;
  const QStringList actual = Lines(Child<QPlainTextEdit>(help, "Memo2"));
  ASSERT_EQ(actual.size(), 2);
  EXPECT_EQ(actual[0].toStdString(), "This was about 3-dimensional maze. How will you imagine ");
  EXPECT_EQ(actual[1].toStdString(), "4-dimensional maze, is up to you ;-) ");
}

TEST(HelpDialog, MemosAreReadOnlyBorderlessAndNeverFocused) {
  TFHelp help;
  for (const char* name : {"Memo1", "Memo2"}) {
    SCOPED_TRACE(name);
    const QPlainTextEdit* memo = Child<QPlainTextEdit>(help, name);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memo->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(memo->palette().color(QPalette::Base), help.palette().color(QPalette::Button));
  }
  // Top to bottom the parts do not overlap: this memo ends at 4 + 133 = 137, the picture spans 144
  // to 374, the second memo 380 to 429 and the button 432 to 457, within the client height of 463.
  EXPECT_EQ(Child<QPlainTextEdit>(help, "Memo1")->geometry(), QRect(4, 4, 317, 133));
  EXPECT_EQ(Child<QPlainTextEdit>(help, "Memo2")->geometry(), QRect(4, 380, 317, 49));
}

// Every line must fit the memo's width (no wrapped line pushing the last ones out of
// sight) and all lines together its height.
TEST(HelpDialog, MemoTextIsShownWholeWithoutWrapping) {
  TFHelp help;
  // Wrapping depends on the width the text is laid out in, so the dialog is shown before any block
  // layout is read.
  help.show();
  for (const char* name : {"Memo1", "Memo2"}) {
    SCOPED_TRACE(name);
    QPlainTextEdit* memo = Child<QPlainTextEdit>(help, name);
    int shownLines = 0;
    // A block is one line of the text, while lineCount() counts the rows it takes on screen. If
    // one of the nine blocks in Memo1 wrapped once, the sum would be 10 against a blockCount() of
    // 9.
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next())
      shownLines += block.layout()->lineCount();
    EXPECT_EQ(shownLines, memo->document()->blockCount());
    const QFontMetrics metrics(memo->font());
    const qreal margin = memo->document()->documentMargin();
    for (const QString& line : Lines(memo)) {
      SCOPED_TRACE(line.toStdString());
      // Trailing spaces may run past the edge; the letters may not.
      EXPECT_LE(margin + metrics.horizontalAdvance(line.trimmed()), memo->viewport()->width());
    }
    // The document margin applies above and below the text, hence twice; the width check counts it
    // once, on the left.
    qreal textHeight = 2 * memo->document()->documentMargin();
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next())
      textHeight += block.layout()->boundingRect().height();
    EXPECT_LE(textHeight, memo->viewport()->height());
  }
}

TEST(HelpDialog, PictureSitsAt32And144WithItsOwnSize) {
  TFHelp help;
  const QLabel* image = Child<QLabel>(help, "Image1");
  EXPECT_EQ(image->geometry(), QRect(32, 144, 260, 230));
  // The pixmap has the same size as the label, so it is neither cropped nor surrounded by empty
  // space.
  EXPECT_EQ(image->pixmap().size(), QSize(260, 230));
}

TEST(HelpDialog, UndecodablePictureLeavesImageEmptyAndDialogWorking) {
  // The length 9 is two escaped bytes plus the seven characters of " broken". The space also ends
  // the second escape: without it the "b" would be read as another hex digit.
  TFHelp help(QByteArray("\xff\xd8 broken", 9));
  const QLabel* image = Child<QLabel>(help, "Image1");
  EXPECT_TRUE(image->pixmap().isNull());
  EXPECT_EQ(image->geometry(), QRect(32, 144, 260, 230));
  EXPECT_EQ(Lines(Child<QPlainTextEdit>(help, "Memo1")).size(), 9);
  QPushButton* ok = Child<QPushButton>(help, "Button1");
  EXPECT_EQ(ExecWhile(help, [ok] { ok->click(); }), QDialog::Accepted);
}

TEST(HelpDialog, OkIsTheDefaultButtonInItsPlace) {
  TFHelp help;
  const QPushButton* ok = Child<QPushButton>(help, "Button1");
  EXPECT_EQ(ok->text(), "Ok");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(ok->geometry(), QRect(124, 432, 75, 25));
}

TEST(HelpDialog, ClosesWithOkByClickReturnAndKeypadEnter) {
  // One way of closing; the name goes into the failure trace, and the action receives the dialog
  // so that each case can have its own.
  struct TCase {
    const char* Name;
    std::function<void(TFHelp&)> Act;
  };
  // Return and keypad Enter are different key codes in Qt, so both are tried. They are sent to the
  // dialog itself, whereas the last case sends Return to whichever widget holds the focus.
  const TCase cases[] = {
      {"click", [](TFHelp& h) { h.findChild<QPushButton*>("Button1")->click(); }},
      {"Return", [](TFHelp& h) { QTest::keyClick(&h, Qt::Key_Return); }},
      {"keypad Enter", [](TFHelp& h) { QTest::keyClick(&h, Qt::Key_Enter, Qt::KeypadModifier); }},
      {"Return on the focused button", [](TFHelp& h) { QTest::keyClick(h.focusWidget(), Qt::Key_Return); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFHelp help;
    EXPECT_EQ(ExecWhile(help, [&] { c.Act(help); }), QDialog::Accepted);
  }
}

TEST(HelpDialog, FocusRestsOnOk) {
  TFHelp help;
  QWidget* focused = nullptr;
  // The focus is read inside the modal loop, once exec() has shown the dialog, and accept() then
  // ends the loop without involving the button.
  ExecWhile(help, [&] {
    focused = help.focusWidget();
    help.accept();
  });
  EXPECT_EQ(focused, help.findChild<QPushButton*>("Button1"));
}

TEST(HelpDialog, CloseBoxRejectsAndEscapeDoesNothing) {
  TFHelp help;
  bool openAfterEscape = false;
  // Escape and the close box would both give Rejected if Escape closed the dialog, so the result
  // alone cannot tell them apart. Visibility is therefore recorded between the two steps.
  const int result = ExecWhile(help, [&] {
    QTest::keyClick(&help, Qt::Key_Escape);
    openAfterEscape = help.isVisible();
    help.close();  // what the title bar's close box does
  });
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(result, QDialog::Rejected);
}

TEST(HelpDialog, OpensCentredOnTheScreen) {
  TFHelp help;
  help.show();
  const QPoint screenCentre = help.screen()->availableGeometry().center();
  const QPoint dialogCentre = help.frameGeometry().center();
  // Centres are whole pixels, so rounding may shift each axis a little: one pixel off both across
  // and down gives a length of 2 and still passes.
  EXPECT_LE((dialogCentre - screenCentre).manhattanLength(), 2);
}

}  // namespace
