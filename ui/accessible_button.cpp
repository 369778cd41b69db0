// SPDX-License-Identifier: MIT
#include "ui/accessible_button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

namespace {

constexpr char KeyProperty[] = "vortellAccessibleKey";

// A push button as Qt presents it to assistive tools, plus a key binding for its press.
// Qt's own button interface offers none for a button whose key is a window's shortcut.
class TKeyedButtonAccessible : public QAccessibleWidget {
 public:
  explicit TKeyedButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? Button()->text() : name;
    }
    if (kind == QAccessible::Accelerator) return Key().toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Button()->isDown()) state.pressed = true;
    return state;
  }

  // The press is listed while the button is disabled too, doing nothing then, so that
  // its key can be read at any time; the state tells that it is disabled.
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  // As Qt's own buttons do: the press shows as a short press of the button.
  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action == pressAction()) {
      Button()->animateClick();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

  // AT-SPI's form, "mnemonic;key sequence;accelerator": this button has only the last.
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action != pressAction()) return QAccessibleWidget::keyBindingsForAction(action);
    return {QString(), QString(), AcceleratorName(Key())};
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
  QKeySequence Key() const { return widget()->property(KeyProperty).value<QKeySequence>(); }
};

QAccessibleInterface* KeyedButtonFactory(const QString&, QObject* object) {
  auto* button = qobject_cast<QAbstractButton*>(object);
  if (!button || !button->property(KeyProperty).isValid()) return nullptr;
  return new TKeyedButtonAccessible(button);
}

}  // namespace

QString AcceleratorName(const QKeySequence& key) {
  if (key.isEmpty()) return {};
  const QKeyCombination combination = key[0];
  QString name;
  const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
  if (modifiers & Qt::ControlModifier) name += "<Control>";
  if (modifiers & Qt::AltModifier) name += "<Alt>";
  if (modifiers & Qt::ShiftModifier) name += "<Shift>";
  const Qt::Key code = combination.key();
  if (code >= Qt::Key_A && code <= Qt::Key_Z) {
    name += QChar(u'a' + (code - Qt::Key_A));
  } else {
    name += QKeySequence(code).toString(QKeySequence::PortableText);
  }
  return name;
}

void SetAccessibleKey(QAbstractButton& button, const QKeySequence& key) {
  static const bool installed = [] {
    QAccessible::installFactory(KeyedButtonFactory);
    return true;
  }();
  (void)installed;
  button.setProperty(KeyProperty, QVariant::fromValue(key));
  // An interface Qt made already (an assistive tool was listening) would lack the key.
  if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&button)) {
    if (!dynamic_cast<TKeyedButtonAccessible*>(existing)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
  }
}
