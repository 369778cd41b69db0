// SPDX-License-Identifier: MIT
#include "ui/auto_size_label.h"

#include <QEvent>
#include <QFontMetrics>

TAutoSizeLabel::TAutoSizeLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setMargin(0);
  setIndent(0);
  setText(text);
}

void TAutoSizeLabel::setText(const QString& text) {
  QLabel::setText(text);
  adjustSize();
  // Unchanged texts (the clock rewrites its figure ten times a second) send no
  // accessibility event.
  if (!accessibleName().isEmpty() && accessibleDescription() != text.trimmed())
    setAccessibleDescription(text.trimmed());
}

QSize TAutoSizeLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  return {metrics.horizontalAdvance(text()) + margins.left() + margins.right(),
          metrics.height() + margins.top() + margins.bottom()};
}

void TAutoSizeLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) adjustSize();
}
