// SPDX-License-Identifier: MIT
#include "app/about.h"

#include <QMessageBox>

#include "ui/logical_painting.h"

// Shows one text both as the box's message and as its accessible description, blocking until the
// box is closed.
QString AboutText() {
  return QStringLiteral(
      "        ===== VORTELL =====\r\n"
      "Written by the VORTELL developers\r\n"
      "        See README.md in the game's source");
}

void ShowAbout(QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, "VORTELL", AboutText(), QMessageBox::Ok, parent);
  box.setObjectName("AboutBox");
  box.setAccessibleName("VORTELL");
  box.setAccessibleDescription(AboutText());
  // Keeps the padding spaces and line breaks, which rich text would collapse.
  box.setTextFormat(Qt::PlainText);
  PaintAtLogicalResolution(box);
  box.exec();
}
