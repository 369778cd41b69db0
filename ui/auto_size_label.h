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
  // call it through a TAutoSizeLabel pointer.
  void setText(const QString& text);

  // A screen reader gets a label given an accessible name of its own (a value named
  // after its heading) with its text, trimmed, as the description: Qt would otherwise
  // give the name alone. By default a changed text is announced as a changed
  // description; a label whose text changes on its own every second (a clock) is
  // better read when asked than announced each time, so it can be made quiet.
  void SetChangesAnnounced(bool announced) { ChangesAnnounced = announced; }
  // The description a screen reader gets: the text, trimmed, for a label with an
  // accessible name of its own; otherwise the accessible description as set.
  QString AccessibleDescription() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  bool ChangesAnnounced = true;
};
