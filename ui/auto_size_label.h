// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A one-line label whose size always equals its text's: the advance width of the
// whole string (trailing spaces included) by the font's line height. Windows here
// place their controls by hand, without layouts, so a plain QLabel would keep the
// size of its first text and clip a longer one.
class TAutoSizeLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TAutoSizeLabel(const QString& text, QWidget* parent = nullptr);

  // Hides QLabel::setText (not virtual) so the label resizes with every new text;
  // call it through a TAutoSizeLabel pointer. A label given an accessible name of its
  // own (a value named after its heading) also gets the new text, trimmed, as its
  // accessible description: Qt would otherwise give a screen reader the name alone.
  void setText(const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;
};
