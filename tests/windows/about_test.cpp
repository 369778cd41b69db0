// SPDX-License-Identifier: MIT
// The About message: its text exactly, and the modal box that shows it.
#include "windows/about.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

TEST(About, TextIsBannerCreditAndContactJoinedByCrLf) {
  // The banner: eight spaces, five equals signs, a space, the title, a space, five
  // equals signs. The contact line: eight spaces, then the address.
  EXPECT_EQ(AboutText().toStdString(),
            "        ===== VORTELL =====\r\n"
            "Written by the VORTELL developers\r\n"
            "        See README.md in the game's source");
}

TEST(About, ShowAboutIsAModalBoxCaptionedVortellWithOk) {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::Critical;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    modal = box->isModal();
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
