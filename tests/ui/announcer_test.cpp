// SPDX-License-Identifier: MIT
// The announcer: what assistive tools are told (where Qt has announcement events, those
// and no object in the tree; elsewhere a new notification under a status bar for every
// text, in a window of its own), and that nothing of it ever shows or takes the focus.
// The events themselves need a real accessibility bridge: the AT-SPI and Orca smoke
// tests see them.
#include "ui/announcer.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "ui/accessible_frame.h"

namespace {

void CollectNotifications(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& found) {
  if (node->role() == QAccessible::Notification) {
    found.push_back(node);
  }
  for (int i = 0; i < node->childCount(); ++i) {
    if (QAccessibleInterface* child = node->child(i)) {
      CollectNotifications(child, found);
    }
  }
}

// The announcer's notifications, oldest first, as assistive tools find them in the
// accessible tree. (The offscreen platform has no accessibility bridge, so the events
// themselves are seen in the AT-SPI smoke test, on a real one.)
std::vector<QAccessibleInterface*> Notifications(TAnnouncer& announcer) {
  std::vector<QAccessibleInterface*> found;
  CollectNotifications(QAccessible::queryAccessibleInterface(&announcer), found);
  return found;
}

#if !VORTELL_QT_HAS_ANNOUNCEMENT_EVENT
// The roles a screen reader takes for a window: the nearest of them above an object is
// the window it says the object is in.
bool IsWindowRole(QAccessible::Role role) {
  return role == QAccessible::Window || role == QAccessible::Dialog || role == QAccessible::AlertMessage;
}

QAccessibleInterface* NearestWindowAbove(QAccessibleInterface* node) {
  for (QAccessibleInterface* up = node->parent(); up; up = up->parent()) {
    if (IsWindowRole(up->role())) {
      return up;
    }
  }
  return nullptr;
}
#endif

class Announcer : public ::testing::Test {
 protected:
  void SetUp() override {
    Window.resize(200, 100);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }

  QWidget Window;
  TAnnouncer* Speaker = new TAnnouncer(&Window);
};

#if VORTELL_QT_HAS_ANNOUNCEMENT_EVENT
// Orca 48 says "notification" before the text of every notification that appears: with
// announcement events at hand, none may.
TEST_F(Announcer, NoNotificationAppearsWhereQtAnnouncesByEvent) {
  std::vector<QString> said;
  QObject::connect(Speaker, &TAnnouncer::Announced, [&](const QString& text) { said.push_back(text); });
  for (const char* text : {"Wall.", "Wall.", "X 2, Y 1. Open ways: Up."}) Speaker->Announce(text);
  EXPECT_TRUE(Notifications(*Speaker).empty());
  EXPECT_EQ(said, (std::vector<QString>{"Wall.", "Wall.", "X 2, Y 1. Open ways: Up."}));
  EXPECT_EQ(Speaker->LastAnnouncement(), "X 2, Y 1. Open ways: Up.");
}
#else
TEST_F(Announcer, EveryTextAppearsAsANewNotificationUnderAStatusBar) {
  // The same text twice: a screen reader that kept the first object's name would say
  // nothing new, so the second must be an object of its own.
  const char* texts[] = {"Wall.", "Wall.", "X 2, Y 1. Open ways: Up."};
  std::vector<QAccessible::Id> ids;
  for (const char* text : texts) {
    Speaker->Announce(text);
    const std::vector<QAccessibleInterface*> now = Notifications(*Speaker);
    ASSERT_FALSE(now.empty());
    QAccessibleInterface* newest = now.back();
    ASSERT_NE(newest, nullptr);
    SCOPED_TRACE(text);
    EXPECT_EQ(newest->role(), QAccessible::Notification);
    EXPECT_EQ(newest->text(QAccessible::Name), text);
    // Under a status bar a screen reader says the text alone, without "notification".
    ASSERT_NE(newest->parent(), nullptr);
    EXPECT_EQ(newest->parent()->role(), QAccessible::StatusBar);
    // An object that is not showing is taken for one that has gone.
    EXPECT_FALSE(newest->state().invisible);
    ids.push_back(QAccessible::uniqueId(newest));
  }
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(Speaker->LastAnnouncement(), "X 2, Y 1. Open ways: Up.");
}

#endif

TEST_F(Announcer, AnEmptyTextSaysNothing) {
  int said = 0;
  QObject::connect(Speaker, &TAnnouncer::Announced, [&] { ++said; });
  Speaker->Announce(QString());
  EXPECT_TRUE(Notifications(*Speaker).empty());
  EXPECT_EQ(said, 0);
  EXPECT_EQ(Speaker->LastAnnouncement(), "");
}

#if !VORTELL_QT_HAS_ANNOUNCEMENT_EVENT
TEST_F(Announcer, OnlyTheNewestFewNotificationsStay) {
  for (int i = 0; i < 50; ++i) Speaker->Announce(QString("step %1").arg(i));
  const size_t kept = Notifications(*Speaker).size();
  EXPECT_GE(kept, 1u);
  EXPECT_LE(kept, 8u) << "announcements pile up in the accessible tree";
  EXPECT_EQ(Speaker->LastAnnouncement(), "step 49");
}
#endif

TEST_F(Announcer, NothingOfItIsShownOrTakesTheFocus) {
  auto* button = new QPushButton("Ok", &Window);
  button->setGeometry(10, 10, 80, 25);
  button->show();
  Window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  button->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), button);
  const QImage before = Window.grab().toImage();
  for (int i = 0; i < 10; ++i) Speaker->Announce(QString("text %1").arg(i));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), button) << "an announcement took the focus";
  EXPECT_TRUE(Window.grab().toImage() == before) << "an announcement changed the window's pixels";
  Window.hide();
  Window.show();  // a parent's showing shows every child not hidden on purpose
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  EXPECT_FALSE(Speaker->isVisible());
  EXPECT_EQ(Speaker->focusPolicy(), Qt::NoFocus);
  for (QWidget* child : Speaker->findChildren<QWidget*>()) {
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(child->focusPolicy(), Qt::NoFocus);
  }
}

#if !VORTELL_QT_HAS_ANNOUNCEMENT_EVENT
// A screen reader speaks a notification after the name and the whole description of
// the dialog it finds it in, so a notification's nearest window must be the announcer's
// own, whatever window the announcer is in; that window and the status bar read as
// hidden, so a screen reader reading a window's visible texts passes them by.
struct TEnclosingWindow {
  const char* Name;
  std::function<QWidget*()> Make;
};

void PrintTo(const TEnclosingWindow& window, std::ostream* os) { *os << window.Name; }

// A plain widget seen as a frame, as the main window is.
QWidget* MainWindowLike() {
  auto* window = new QWidget;
  window->setAccessibleName("VORTELL");
  ExposeAsFrame(window);
  return window;
}

class AnnouncerIn : public ::testing::TestWithParam<TEnclosingWindow> {};

TEST_P(AnnouncerIn, NotificationsAreInAWindowOfTheirOwnNotInTheEnclosingOne) {
  std::unique_ptr<QWidget> window(GetParam().Make());
  window->resize(200, 100);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* speaker = new TAnnouncer(window.get());
  speaker->Announce("Name entered: Ann. Closing the window saves it.");

  const std::vector<QAccessibleInterface*> notifications = Notifications(*speaker);
  ASSERT_EQ(notifications.size(), 1u);
  QAccessibleInterface* own = NearestWindowAbove(notifications.front());
  ASSERT_NE(own, nullptr);
  QAccessibleInterface* enclosing = QAccessible::queryAccessibleInterface(window.get());
  ASSERT_NE(own, enclosing) << "the notification reads as part of the window it is in";
  EXPECT_EQ(own->role(), QAccessible::Window);
  EXPECT_TRUE(own->state().invisible);
  EXPECT_EQ(NearestWindowAbove(own), enclosing) << "the announcer's window left its window's tree";
  QAccessibleInterface* bar = notifications.front()->parent();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  EXPECT_TRUE(bar->state().invisible);
}

INSTANTIATE_TEST_SUITE_P(Windows, AnnouncerIn,
                         ::testing::Values(TEnclosingWindow{"Dialog", [] { return new QDialog; }},
                                           TEnclosingWindow{"MainWindow", [] { return MainWindowLike(); }}),
                         [](const ::testing::TestParamInfo<TEnclosingWindow>& info) {
                           return info.param.Name;
                         });
#endif

}  // namespace
