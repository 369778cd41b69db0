// SPDX-License-Identifier: MIT
#include "windows/help_dialog.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

#include "ui/center_on_screen.h"
#include "ui/fixed_size_window.h"
#include "ui/picture_painting.h"
#include "ui/widget_helpers.h"
#include "windows/jpeg_image.h"

namespace {

// Several lines end with a space; the memo keeps them as they are.
const QStringList HelpLines{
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

const QStringList ClosingLines{
    "This was about 3-dimensional maze. How will you imagine ",
    "4-dimensional maze, is up to you ;-) ",
};

// What the illustration shows, for a screen reader.
const QString PictureDescription = QStringLiteral(
    "One example 3D maze of 3 x 3 x 3 cells, drawn three times as a stack of three "
    "slices: X-Z slices at the top, X-Y slices at the bottom left, with the axes X, Y and "
    "Z marked, and Y-Z slices at the bottom right. The cells on the ways are light gray, "
    "the rest dark gray. A red route with arrows runs from one corner of the maze to the "
    "opposite corner, passing from slice to slice.");

// Every key of the game, for a screen reader: the memos name only the arrows and F1..F6.
const QString KeysDescription = QStringLiteral(
    "Keys. In the main window: Enter starts a game, the arrow keys move, F1 to F6 change "
    "the view, Escape gives up the game, Ctrl+H opens this help, Ctrl+A the About box, "
    "Ctrl+S the highscores, and Ctrl+Q quits, in every window. In the settings: Enter "
    "starts the game, Escape closes them. In the highscores window, type your name, "
    "Backspace takes back a letter, and Enter ends it. Enter or Escape closes this help.");

constexpr QSize ClientSize(326, 463);
constexpr QSize PictureSize(260, 230);

// A memo on the dialog's own colour that the user can neither tab into nor click into.
QPlainTextEdit* MakeHelpMemo(QWidget* parent, const char* name, const QRect& place,
                             const QStringList& lines) {
  auto* memo = MakeMemo(parent, name, place);
  memo->setContextMenuPolicy(Qt::NoContextMenu);
  // The lines are laid out as given; the longest is 316 px wide in the game font, so a
  // wrapping memo with the usual margins would break it and push the last line out.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->document()->setDocumentMargin(1);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  memo->setPalette(palette);
  memo->setPlainText(lines.join('\n'));
  return memo;
}

}  // namespace

QByteArray HelpPictureJpeg() {
  QFile file(":/help.jpg");
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

TFHelp::TFHelp(QWidget* parent) : TFHelp(HelpPictureJpeg(), parent) {}

TFHelp::TFHelp(const QByteArray& pictureJpeg, QWidget* parent) : QDialog(parent) {
  setObjectName("FHelp");
  setWindowTitle("Help");
  setAccessibleName("Help");
  // Read when the dialog opens: the memos are no labels, which a screen reader reads
  // with a dialog, and they never take the focus.
  setAccessibleDescription((HelpLines + ClosingLines).join(' ').simplified() + ' ' + KeysDescription);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(ClientSize);
  KeepFixedSizeWhenMaximised(*this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  setAutoFillBackground(true);

  Memo1 = MakeHelpMemo(this, "Memo1", QRect(4, 4, 317, 133), HelpLines);
  Memo1->setAccessibleName("How to play");

  Image1 = new TLogicalPicture(this);
  Image1->setObjectName("Image1");
  Image1->setAccessibleName("Example of 2D views in a 3D maze");
  Image1->setAccessibleDescription(PictureDescription);
  const QImage picture = DecodeJpeg(pictureJpeg);
  Image1->setGeometry(QRect(QPoint(32, 144), picture.isNull() ? PictureSize : picture.size()));
  if (!picture.isNull()) Image1->setPixmap(QPixmap::fromImage(picture));

  Memo2 = MakeHelpMemo(this, "Memo2", QRect(4, 380, 317, 49), ClosingLines);
  Memo2->setAccessibleName("About 4D mazes");

  Button1 = new QPushButton("Ok", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(124, 432, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TFHelp::Button1Click);
}

void TFHelp::Button1Click() { accept(); }

void TFHelp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // a restore from minimised, not a new showing
  CenterOnScreen(this);
  Button1->setFocus();
}

// Escape closes the dialog as "Ok" does: it has no Cancel button, and nothing here is
// to be undone. Enter reaches the default button through QDialog.
void TFHelp::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    Button1Click();
    return;
  }
  QDialog::keyPressEvent(event);
}
