// SPDX-License-Identifier: MIT
#include "windows/about.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include "ui/fixed_size_window.h"

QString InstalledGameDir() { return QStringLiteral(VORTELL_INSTALL_GAMEDIR); }

QString InstalledDocDir() { return QStringLiteral(VORTELL_INSTALL_DOCDIR); }

QString DocumentationPlace(const QString& gameFolder) {
  const QString gameDir = InstalledGameDir();
  const QString folder = QDir::cleanPath(gameFolder);
  if (folder.endsWith('/' + gameDir)) {
    const QString docs = folder.chopped(gameDir.size() + 1) + '/' + InstalledDocDir();
    // Debian's packaging compresses a README of more than 4 kB.
    for (const QString& name : {QStringLiteral("README.md"), QStringLiteral("README.md.gz")}) {
      const QString readme = docs + '/' + name;
      if (QFileInfo(readme).isFile()) return QStringLiteral("See man 6 vortell and %1").arg(readme);
    }
  }
  return QStringLiteral("See README.md in the game's source");
}

QString AboutText(const QString& gameFolder) {
  return QStringLiteral(
             "        ===== VORTELL =====\r\n"
             "Written by the VORTELL developers\r\n"
             "        ") +
         DocumentationPlace(gameFolder);
}

QString AboutText() { return AboutText(QCoreApplication::applicationDirPath()); }

QString AboutSpokenText() {
  QStringList lines = AboutText().split("\r\n");
  lines.removeFirst();  // the banner, which only repeats the box's name between its rules
  for (QString& line : lines) line = line.trimmed() + '.';
  return lines.join(' ');
}

// A screen reader reads a message box as its name and then its text. The text is the
// label's, so the box carries no description of its own (which would be read too), and
// the label is named by the spoken text.
void ShowAbout(QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, "VORTELL", AboutText(), QMessageBox::Ok, parent);
  box.setObjectName("AboutBox");
  box.setAccessibleName("VORTELL");
  box.setTextFormat(Qt::PlainText);
  KeepFixedSizeWhenMaximised(box);
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) label->setAccessibleName(AboutSpokenText());
  box.exec();
}
