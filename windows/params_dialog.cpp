// SPDX-License-Identifier: MIT
#include "windows/params_dialog.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "maze/maze_point.h"
#include "ui/center_on_screen.h"
#include "ui/fixed_size_window.h"
#include "ui/spin_edit.h"
#include "ui/widget_helpers.h"

namespace {

TSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, int minimum, int maximum, int initial,
                        QRect place) {
  auto* edit = new TSpinEdit(parent);
  edit->setObjectName(name);
  edit->setRange(minimum, maximum);
  edit->setValue(initial);
  edit->setGeometry(place);
  return edit;
}

}  // namespace

TFParams::TFParams(QWidget* parent) : QDialog(parent) {
  setObjectName("FParams");
  setWindowTitle("Game settings");
  setAccessibleName("Game settings");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, ClientHeight);
  KeepFixedSizeWhenMaximised(*this);

  Label1 = MakeLabel(this, "Label1", "Number of dimensions", {12, 11});
  Label2 = MakeLabel(this, "Label2", "Size of each dimension", {12, 35});
  EDims = MakeSpinEdit(this, "EDims", MinMazeDims, MaxMazeDims, 2, QRect(132, 8, 45, 22));
  ESize = MakeSpinEdit(this, "ESize", MinMazeSize, MaxMazeSize, 8, QRect(132, 32, 45, 22));
  AcceptedDims = EDims->value();
  AcceptedSize = ESize->value();
  // Named after the labels beside them: the labels are no buddies, so Qt names neither.
  EDims->setAccessibleName(Label1->text());
  ESize->setAccessibleName(Label2->text());

  Button1 = new QPushButton("Ok", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(104, 72, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TFParams::Button1Click);

  // A window shortcut is seen before any control gets the key, so Enter gives OK
  // exactly once and the default button does not click a second time.
  Enter1 = new QAction("Enter", this);
  Enter1->setObjectName("Enter1");
  Enter1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                        QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)});
  Enter1->setShortcutContext(Qt::WindowShortcut);
  addAction(Enter1);
  connect(Enter1, &QAction::triggered, this, &TFParams::Enter1Click);
}

uint8_t TFParams::Dims() const { return static_cast<uint8_t>(EDims->Value()); }

uint8_t TFParams::Size() const { return static_cast<uint8_t>(ESize->Value()); }

void TFParams::Button1Click() {
  // Correct the shown texts now, so the next showing displays the values used.
  EDims->Value();
  ESize->Value();
  accept();
}

void TFParams::Enter1Click() { Button1Click(); }

void TFParams::done(int result) {
  if (result == QDialog::Accepted) {
    AcceptedDims = EDims->Value();
    AcceptedSize = ESize->Value();
  } else {
    // What was typed and then abandoned is not kept for the next showing.
    EDims->ShowValue(AcceptedDims);
    ESize->ShowValue(AcceptedSize);
  }
  QDialog::done(result);
}

void TFParams::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // a restore from minimised, not a new showing
  CenterOnScreen(this);
  EDims->setFocus(Qt::OtherFocusReason);
  EDims->selectAll();
}
