// SPDX-License-Identifier: MIT
#include "ui/accessible_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr char FrameProperty[] = "vortellAccessibleFrame";

QAccessibleInterface* FrameFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType() || !object->property(FrameProperty).toBool()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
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
