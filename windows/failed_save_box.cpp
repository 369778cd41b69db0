// SPDX-License-Identifier: MIT
#include "windows/failed_save_box.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "ui/fixed_size_window.h"

TSaveFailureChoice AskAfterFailedSave(QWidget* parent, const TScoreSaveError& error) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  QString::fromLocal8Bit(error.what()), QMessageBox::Retry | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Retry);
  KeepFixedSizeWhenMaximised(box);
  return box.exec() == QMessageBox::Retry ? TSaveFailureChoice::Retry : TSaveFailureChoice::Cancel;
}
