// SPDX-License-Identifier: MIT
// The About message: its text exactly, and the modal box that shows it.
#include "app/about.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// Checks the About text as a value, then the box that shows it. The text tests need no window; the
// box test must act from inside the modal loop, because ShowAbout blocks until the box closes.
TEST(About, TextIsBannerCreditAndContactJoinedByCrLf) {
  EXPECT_EQ(AboutText().toStdString(),
            "        ===== VORTELL =====\r\n"
            "Written by the VORTELL developers\r\n"
            "        See README.md in the game's source");
}

TEST(About, ContactLineIsEightSpacesThenText) {
  const QStringList lines = AboutText().split("\r\n");
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[2].startsWith(QString(8, ' ')));
  // Index 8 is the first character after the eight spaces, so a ninth space fails.
  EXPECT_NE(lines[2].at(8), ' ');
  EXPECT_FALSE(lines[1].isEmpty());
}

TEST(About, ShowAboutIsAModalBoxCaptionedVortellWithOk) {
  QString caption, text;
  // Starts as a value other than the expected NoIcon, so the check cannot pass without the
  // callback.
  QMessageBox::Icon icon = QMessageBox::Critical;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
  // Queued before ShowAbout and run by its event loop, when the box is already the active modal
  // widget.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    modal = box->isModal();
    // Ends the modal loop, so the values are copied out before this click.
    box->button(QMessageBox::Ok)->click();
  });
  QWidget parent;
  ShowAbout(&parent);  // returns only once the box is closed
  EXPECT_EQ(caption, "VORTELL");
  EXPECT_EQ(text, AboutText());
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(modal);
}

}  // namespace
