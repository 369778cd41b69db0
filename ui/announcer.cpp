// SPDX-License-Identifier: MIT
#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

#if !VORTELL_QT_HAS_ANNOUNCEMENT_EVENT
// How many announcements stay readable after they were made: enough for a screen
// reader that is a few keys behind, few enough to keep the accessible tree small.
constexpr std::size_t KeptNotifications = 4;
#endif

// One announcement: a notification named by its text.
class TNotification : public QWidget {
  Q_OBJECT

 public:
  TNotification(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName("Announcement");
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
  }
};

// The notifications' parent: under a status bar a screen reader says a notification's
// text alone, without the word "notification" first.
class TAnnouncementBar : public QWidget {
  Q_OBJECT

 public:
  explicit TAnnouncementBar(QWidget* parent) : QWidget(parent) {
    setObjectName("Announcements");
    setAccessibleName("Announcements");
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
  }
};

// The notifications are never shown, and Qt reports a hidden widget as invisible;
// assistive tools take an object that is not showing for one that is gone, so these
// report what a notification on the screen would: visible and showing.
class TShownToAssistiveTools : public QAccessibleWidget {
 public:
  TShownToAssistiveTools(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QAccessible::State state() const override {
    QAccessible::State shown = QAccessibleWidget::state();
    shown.invisible = false;
    shown.offscreen = false;
    return shown;
  }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // The announcer and its status bar read as hidden, as they are: a screen reader that
  // reads a dialog's visible texts when it opens then passes them by.
  // The announcer is a window of its own to assistive tools: a screen reader takes the
  // nearest window above a notification for the one it appeared in, and a notification
  // in a dialog is spoken after the dialog's name and whole description.
  if (className == TAnnouncer::staticMetaObject.className()) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (className == TAnnouncementBar::staticMetaObject.className()) {
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
  }
  if (className == TNotification::staticMetaObject.className()) {
    return new TShownToAssistiveTools(widget, QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

TAnnouncer::TAnnouncer(QWidget* window) : QWidget(window) {
  static const bool installed = [] {
    QAccessible::installFactory(AnnouncerFactory);
    return true;
  }();
  (void)installed;
  setObjectName("Announcer");
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
  hide();
#if !VORTELL_QT_HAS_ANNOUNCEMENT_EVENT
  Bar = new TAnnouncementBar(this);
#endif
}

void TAnnouncer::Announce(const QString& text) {
  if (text.isEmpty()) return;
  Last = text;
#if VORTELL_QT_HAS_ANNOUNCEMENT_EVENT
  // Qt's own announcement: the screen reader speaks the text alone, and no object
  // comes and goes for it.
  QAccessibleAnnouncementEvent said(this, text);
  QAccessible::updateAccessibility(&said);
#else
  auto* notification = new TNotification(text, Bar);
  Notifications.push_back(notification);
  while (Notifications.size() > KeptNotifications) {
    delete Notifications.front();
    Notifications.pop_front();
  }
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#endif
  emit Announced(text);
}

QString TAnnouncer::LastAnnouncement() const { return Last; }

#include "announcer.moc"
