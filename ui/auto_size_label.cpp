// SPDX-License-Identifier: MIT
#include "ui/auto_size_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// A label as a screen reader meets it: static text named by its accessible name or its
// text, described by AccessibleDescription, read whenever the tool asks.
class TAutoSizeLabelAccessible : public QAccessibleWidget {
 public:
  explicit TAutoSizeLabelAccessible(TAutoSizeLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    const auto* label = static_cast<const TAutoSizeLabel*>(widget());
    if (kind == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
    if (kind == QAccessible::Description) return label->AccessibleDescription();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* LabelFactory(const QString& className, QObject* object) {
  if (className != TAutoSizeLabel::staticMetaObject.className()) return nullptr;
  return new TAutoSizeLabelAccessible(static_cast<TAutoSizeLabel*>(object));
}

}  // namespace

TAutoSizeLabel::TAutoSizeLabel(const QString& text, QWidget* parent) : QWidget(parent) {
  // Before the first text: setting it tells a listening tool, which asks for the interface.
  static const bool installed = [] {
    QAccessible::installFactory(LabelFactory);
    return true;
  }();
  (void)installed;
  setText(text);
}

void TAutoSizeLabel::setText(const QString& text) {
  const QString before = AccessibleDescription();
  Text = text;
  adjustSize();
  update();
  // Unchanged texts send no accessibility event.
  if (ChangesAnnounced && AccessibleDescription() != before) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

QString TAutoSizeLabel::AccessibleDescription() const {
  return accessibleName().isEmpty() ? accessibleDescription() : text().trimmed();
}

QSize TAutoSizeLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  return {metrics.horizontalAdvance(text()) + margins.left() + margins.right(),
          metrics.height() + margins.top() + margins.bottom()};
}

void TAutoSizeLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) adjustSize();
}

void TAutoSizeLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight,
                        option.palette, isEnabled(), Text, foregroundRole());
}
