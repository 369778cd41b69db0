// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

// A one-line label whose size always equals its text's: the advance width of the
// whole string (trailing spaces included) by the font's line height. Windows here
// place their controls by hand, without layouts, so a plain QLabel would keep the
// size of its first text and clip a longer one. Not a QLabel: QLabel's setText is not
// virtual, so a call through a QLabel pointer would skip the resize. The text is drawn
// as a plain, left- and top-aligned QLabel draws it, by the style in the palette's
// window-text colour.
class TAutoSizeLabel : public QWidget {
  Q_OBJECT

 public:
  explicit TAutoSizeLabel(const QString& text, QWidget* parent = nullptr);

  QString text() const { return Text; }
  // The new text, drawn, with the label resized to it.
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
  void paintEvent(QPaintEvent* event) override;

 private:
  QString Text;
  bool ChangesAnnounced = true;
};
