// SPDX-License-Identifier: MIT
#pragma once

// The controls the windows place by hand, made in one way: each is named after its
// component (its objectName), and what differs between windows comes in as parameters.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

class QPlainTextEdit;
class QWidget;

// How a label differs from the palette and font it inherits. An invalid colour (the
// default) leaves that role as inherited; a background of its own is filled in.
struct TLabelStyle {
  QColor Text;
  QColor Background;
  bool Underlined = false;
};

// Paints the widget's text in `text` on a background of its own in `background`.
void SetColours(QWidget& widget, const QColor& text, const QColor& background);

// Applies the style's colours and underline to the label; the default style changes nothing.
void ApplyLabelStyle(QWidget& label, const TLabelStyle& style);

// A one-line label of `text` with its top-left corner at topLeft, sized to the text.
// TLabel is QLabel or another label taking (text, parent).
template <typename TLabel = QLabel>
TLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft,
                  const TLabelStyle& style = {}) {
  auto* label = new TLabel(text, parent);
  label->setObjectName(name);
  ApplyLabelStyle(*label, style);
  label->move(topLeft);
  label->adjustSize();
  return label;
}

// A read-only text at `place` without frame or scroll bars that never takes the focus:
// a window's fixed or computed message. The caller sets its text and what else its
// window needs (wrapping, margins, colours, interaction).
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const QRect& place);

// The tooltip of a control that a key also works: "Help (Ctrl+H)", what the control
// does and the key's name as the player reads it.
QString KeyTip(const QString& what, const QString& key);
