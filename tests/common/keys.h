// SPDX-License-Identifier: MIT
#pragma once

// Keys as a user presses them, sent to a widget the way the window system delivers them.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>
#include <string>

#include "ui/spin_edit.h"

// A key press and its release: key code and the character it types.
inline void Press(QWidget& widget, int key, const QString& text = {},
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&widget, &release);
}

// Types ASCII characters one key at a time, capitals with Shift.
inline void Type(QWidget& widget, const std::string& chars) {
  for (char c : chars) {
    const QChar typed = QChar::fromLatin1(c);
    Press(widget, typed.toUpper().unicode(), QString(typed),
          typed.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

// Types the text over whatever the field shows, as a user would after selecting it.
inline void TypeOver(TSpinEdit& edit, const QString& text) {
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, text);
}
