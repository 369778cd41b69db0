// SPDX-License-Identifier: MIT
#include "ui/accessible_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QWidget>
#include <utility>

namespace {

constexpr char FrameProperty[] = "vortellAccessibleFrame";

// Where a frame's description comes from: a child of the window, so it lives as long.
class TDescriptionSource : public QObject {
  Q_OBJECT

 public:
  TDescriptionSource(QWidget* window, std::function<QString()> describe)
      : QObject(window), Describe(std::move(describe)) {}

  const std::function<QString()> Describe;
};

TDescriptionSource* SourceOf(const QWidget* window) {
  return window->findChild<TDescriptionSource*>(QString(), Qt::FindDirectChildrenOnly);
}

class TFrameAccessible : public QAccessibleWidget {
 public:
  explicit TFrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description) {
      if (const TDescriptionSource* source = SourceOf(widget())) return source->Describe();
    }
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* FrameFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType() || !object->property(FrameProperty).toBool()) return nullptr;
  return new TFrameAccessible(static_cast<QWidget*>(object));
}

}  // namespace

void ExposeAsFrame(QWidget* window) {
  static const bool installed = [] {
    QAccessible::installFactory(FrameFactory);
    return true;
  }();
  (void)installed;
  window->setProperty(FrameProperty, true);
  // With an assistive tool listening, building the window's controls may already have
  // made Qt's interface for it; dropping that one lets the factory make the next.
  QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(window);
  if (existing && existing->role() != QAccessible::Window) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
  }
}

void DescribeFrameOnDemand(QWidget* window, std::function<QString()> describe) {
  delete SourceOf(window);
  new TDescriptionSource(window, std::move(describe));
}

void TellFrameDescription(QWidget* window) {
  QAccessibleEvent changed(window, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

#include "accessible_frame.moc"
