// SPDX-License-Identifier: MIT
#include "windows/give_up_box.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "ui/fixed_size_window.h"

bool AskGiveUp(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
                  QStringLiteral("Give up this game?"), QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName("GiveUpBox");
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  KeepFixedSizeWhenMaximised(box);
  return box.exec() == QMessageBox::Yes;
}
