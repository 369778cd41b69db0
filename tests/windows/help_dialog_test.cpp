// SPDX-License-Identifier: MIT
// The help dialog: its texts line by line, its layout, and the ways it closes.
#include "windows/help_dialog.h"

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
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/child.h"
#include "common/strict.h"
#include "common/window_checks.h"
#include "ui/fonts.h"

namespace {

constexpr int StillOpen = 42;

// Runs `act` inside the dialog's modal loop and returns exec()'s result; a dialog that
// `act` fails to close is ended with StillOpen after a while instead of hanging.
int ExecWhile(QDialog& dialog, const std::function<void()>& act) {
  QTimer::singleShot(0, &dialog, act);
  QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(StillOpen); });
  return dialog.exec();
}

QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

TEST(HelpDialog, CaptionAndFixedClientSize) {
  TFHelp help;
  EXPECT_EQ(help.windowTitle(), "Help");
  ExpectFixedClientSize(help, QSize(326, 463));
}

TEST(HelpDialog, TitleBarOffersOnlyTheCloseBox) {
  TFHelp help;
  ExpectCloseBoxOnly(help);
}

// The memos' texts as the fixture file gives them: memo name, then its lines.
std::map<std::string, std::vector<std::string>> ExpectedMemoTexts() {
  std::map<std::string, std::vector<std::string>> texts;
  std::ifstream file(VORTELL_TEST_DATA "/windows/help_texts.txt");
  EXPECT_TRUE(file.is_open()) << "no fixture " VORTELL_TEST_DATA "/windows/help_texts.txt";
  std::vector<std::string>* memo = nullptr;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != '|') {
      memo = &texts[line];
    } else if (memo == nullptr || line.size() < 2 || line.back() != '|') {
      ADD_FAILURE() << "malformed fixture line: " << line;
    } else {
      memo->push_back(line.substr(1, line.size() - 2));
    }
  }
  return texts;
}

TEST(HelpDialog, MemosShowTheirTextsLineByLineWithTrailingSpaces) {
  const auto expected = ExpectedMemoTexts();
  // The help text has nine lines, the closing remark two.
  ASSERT_EQ(expected.size(), 2u);
  ASSERT_EQ(expected.at("Memo1").size(), 9u);
  ASSERT_EQ(expected.at("Memo2").size(), 2u);
  TFHelp help;
  for (const auto& [name, lines] : expected) {
    SCOPED_TRACE(name);
    const QStringList actual = Lines(Child<QPlainTextEdit>(help, name.c_str()));
    ASSERT_EQ(static_cast<size_t>(actual.size()), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(actual[static_cast<qsizetype>(i)].toStdString(), lines[i]);
    }
  }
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
  EXPECT_EQ(Child<QPlainTextEdit>(help, "Memo1")->geometry(), QRect(4, 4, 317, 133));
  EXPECT_EQ(Child<QPlainTextEdit>(help, "Memo2")->geometry(), QRect(4, 380, 317, 49));
}

// Every line must fit the memo's width (no wrapped line pushing the last ones out of
// sight) and all lines together its height.
TEST(HelpDialog, MemoTextIsShownWholeWithoutWrapping) {
  // The memos are as wide as the game font's lines; another font's run past them.
  if (!GameFontIsBundled()) SKIP_FOR_WANT_OF(WITHOUT_GAME_FONT);
  TFHelp help;
  help.show();
  for (const char* name : {"Memo1", "Memo2"}) {
    SCOPED_TRACE(name);
    QPlainTextEdit* memo = Child<QPlainTextEdit>(help, name);
    int shownLines = 0;
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
      shownLines += block.layout()->lineCount();
    }
    EXPECT_EQ(shownLines, memo->document()->blockCount());
    const QFontMetrics metrics(memo->font());
    const qreal margin = memo->document()->documentMargin();
    for (const QString& line : Lines(memo)) {
      SCOPED_TRACE(line.toStdString());
      // Trailing spaces may run past the edge; the letters may not.
      EXPECT_LE(margin + metrics.horizontalAdvance(line.trimmed()), memo->viewport()->width());
    }
    qreal textHeight = 2 * memo->document()->documentMargin();
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
      textHeight += block.layout()->boundingRect().height();
    }
    EXPECT_LE(textHeight, memo->viewport()->height());
  }
}

TEST(HelpDialog, PictureSitsAt32And144WithItsOwnSize) {
  TFHelp help;
  const QLabel* image = Child<QLabel>(help, "Image1");
  EXPECT_EQ(image->geometry(), QRect(32, 144, 260, 230));
  EXPECT_EQ(image->pixmap().size(), QSize(260, 230));
}

TEST(HelpDialog, UndecodablePictureLeavesImageEmptyAndDialogWorking) {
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

TEST(HelpDialog, ClosesWithOkByClickReturnKeypadEnterAndEscape) {
  struct TCase {
    const char* Name;
    std::function<void(TFHelp&)> Act;
  };
  const TCase cases[] = {
      {"click", [](TFHelp& h) { h.findChild<QPushButton*>("Button1")->click(); }},
      {"Return", [](TFHelp& h) { QTest::keyClick(&h, Qt::Key_Return); }},
      {"keypad Enter", [](TFHelp& h) { QTest::keyClick(&h, Qt::Key_Enter, Qt::KeypadModifier); }},
      {"Return on the focused button", [](TFHelp& h) { QTest::keyClick(h.focusWidget(), Qt::Key_Return); }},
      {"Escape", [](TFHelp& h) { QTest::keyClick(&h, Qt::Key_Escape); }},
      {"Escape on the focused button", [](TFHelp& h) { QTest::keyClick(h.focusWidget(), Qt::Key_Escape); }},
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
  ExecWhile(help, [&] {
    focused = help.focusWidget();
    help.accept();
  });
  EXPECT_EQ(focused, help.findChild<QPushButton*>("Button1"));
}

// The memos name only the arrows and F1..F6; a screen reader hears every key.
TEST(HelpDialog, DescriptionForScreenReadersNamesEveryKey) {
  TFHelp help;
  const QString description = help.accessibleDescription();
  for (const char* key :
       {"Enter", "arrow keys", "F1 to F6", "Escape", "Ctrl+H", "Ctrl+A", "Ctrl+S", "Ctrl+Q", "Backspace"}) {
    EXPECT_TRUE(description.contains(key)) << "no " << key << " in: " << description.toStdString();
  }
  EXPECT_TRUE(description.startsWith("You are the red point.")) << "the help text comes first";
}

TEST(HelpDialog, CloseBoxRejects) {
  TFHelp help;
  const int result = ExecWhile(help, [&] {
    help.close();  // what the title bar's close box does
  });
  EXPECT_EQ(result, QDialog::Rejected);
}

TEST(HelpDialog, OpensCentredOnTheScreen) {
  TFHelp help;
  help.show();
  const QPoint screenCentre = help.screen()->availableGeometry().center();
  const QPoint dialogCentre = help.frameGeometry().center();
  EXPECT_LE((dialogCentre - screenCentre).manhattanLength(), 2);
}

}  // namespace
