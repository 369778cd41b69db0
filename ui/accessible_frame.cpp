// SPDX-License-Identifier: MIT
#include "ui/accessible_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QWidget>
#include <utility>

namespace {

// Gives chosen windows an accessibility interface with a window or dialog role and a description
// computed at the moment it is asked for. The exposed functions mark the window with a dynamic
// property, and a factory installed once per process reads the marks when Qt needs an interface.
// The describing function sits in a child object that the interface looks up at each query, so it
// can be replaced while the interface stays.
constexpr char FrameProperty[] = "vortellAccessibleFrame";
constexpr char DescribedProperty[] = "vortellDescribedOnDemand";

// Where a frame's description comes from: a child of the window, so it lives as long.
class TDescriptionSource : public QObject {
  Q_OBJECT

 public:
  TDescriptionSource(QWidget* window, std::function<QString()> describe)
      : QObject(window), Describe(std::move(describe)) {}

  const std::function<QString()> Describe;
};

// Null when no description was set. The search stops at direct children, so a source belonging to
// a nested widget is not taken for the window's own.
TDescriptionSource* SourceOf(const QWidget* window) {
  return window->findChild<TDescriptionSource*>(QString(), Qt::FindDirectChildrenOnly);
}

class TWindowAccessible : public QAccessibleWidget {
 public:
  TWindowAccessible(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description) {
      if (const TDescriptionSource* source = SourceOf(widget())) return source->Describe();
    }
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* WindowFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* window = static_cast<QWidget*>(object);
  // Tested first, so a window with both marks is a frame.
  if (window->property(FrameProperty).toBool()) return new TWindowAccessible(window, QAccessible::Window);
  if (window->property(DescribedProperty).toBool()) return new TWindowAccessible(window, QAccessible::Dialog);
  return nullptr;
}

// With an assistive tool listening, building the window's controls may already have
// made Qt's interface for it; dropping that one lets the factory make the next.
void TakeOver(QWidget* window, const char* property) {
  static const bool installed = [] {
    QAccessible::installFactory(WindowFactory);
    return true;
  }();
  (void)installed;
  if (window->property(property).toBool()) return;
  // Set before the query below, which may itself run the factory.
  window->setProperty(property, true);
  if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(window)) {
    // An interface of this class stays, role included, so a window needing both marks must get the
    // frame mark first.
    if (!dynamic_cast<TWindowAccessible*>(existing)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
  }
}

}  // namespace

void ExposeAsFrame(QWidget* window) { TakeOver(window, FrameProperty); }

void DescribeOnDemand(QWidget* window, std::function<QString()> describe) {
  // SourceOf returns the first match, so an old source left in place would go on answering.
  delete SourceOf(window);
  new TDescriptionSource(window, std::move(describe));
  TakeOver(window, DescribedProperty);
}

void TellDescription(QWidget* window) {
  QAccessibleEvent changed(window, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

#include "accessible_frame.moc"
