// SPDX-License-Identifier: MIT
// The About message: its text exactly, and the modal box that shows it.
#include "windows/about.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A game run where it was built: the tests' own folder is no installed game's.
TEST(About, TextIsBannerCreditAndContactJoinedByCrLf) {
  // The banner: eight spaces, five equals signs, a space, the title, a space, five
  // equals signs. The contact line: eight spaces, then the address.
  EXPECT_EQ(AboutText().toStdString(),
            "        ===== VORTELL =====\r\n"
            "Written by the VORTELL developers\r\n"
            "        See README.md in the game's source");
}

// An install tree under a scratch prefix: the game's folder and the README where the
// build puts them.
class AboutInstalled : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefix.isValid());
    ASSERT_TRUE(QDir().mkpath(GameFolder()));
    ASSERT_TRUE(QDir().mkpath(Prefix.filePath(InstalledDocDir())));
  }
  QString GameFolder() const { return Prefix.filePath(InstalledGameDir()); }
  // name: README.md as a plain install leaves it, or README.md.gz as Debian's packaging
  // compresses it.
  QString Readme(const QString& name = "README.md") const {
    return Prefix.filePath(InstalledDocDir() + '/' + name);
  }
  void PutReadme(const QString& name = "README.md") {
    QFile readme(Readme(name));
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
  }

  QTemporaryDir Prefix;
};

TEST_F(AboutInstalled, NamesTheManualPageAndTheInstalledReadme) {
  PutReadme();
  const QString expected = "See man 6 vortell and " + Readme();
  EXPECT_EQ(DocumentationPlace(GameFolder()), expected);
  EXPECT_EQ(DocumentationPlace(GameFolder() + "/"), expected);
  EXPECT_EQ(DocumentationPlace(GameFolder() + "/../" + QDir(GameFolder()).dirName()), expected);
  EXPECT_EQ(AboutText(GameFolder()).split("\r\n").last(), "        " + expected);
  EXPECT_TRUE(Readme().startsWith('/')) << "the README is named by its full path";
}

TEST_F(AboutInstalled, NamesTheCompressedReadmeWherePackagingCompressedIt) {
  PutReadme("README.md.gz");
  EXPECT_EQ(DocumentationPlace(GameFolder()), "See man 6 vortell and " + Readme("README.md.gz"));
  PutReadme();
  EXPECT_EQ(DocumentationPlace(GameFolder()), "See man 6 vortell and " + Readme())
      << "the plain README where both are there";
}

TEST_F(AboutInstalled, WithoutTheReadmeOrOutsideTheGameFolderNamesTheSource) {
  const QString source = "See README.md in the game's source";
  EXPECT_EQ(DocumentationPlace(GameFolder()), source) << "no README installed";
  PutReadme();
  EXPECT_EQ(DocumentationPlace(Prefix.path()), source) << "the prefix itself";
  EXPECT_EQ(DocumentationPlace(Prefix.filePath("app")), source) << "a build folder";
  EXPECT_EQ(DocumentationPlace(GameFolder() + "-old"), source) << "a folder only named alike";
  ASSERT_TRUE(QFile::remove(Readme()));
  ASSERT_TRUE(QDir().mkpath(Readme("README.md.gz")));
  EXPECT_EQ(DocumentationPlace(GameFolder()), source) << "a folder named as the README";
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
