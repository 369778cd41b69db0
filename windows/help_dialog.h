// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDialog>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

// The help dialog: a short text, the illustration of slice views, a closing remark
// and "Ok". Shown modally; exec() gives QDialog::Accepted for "Ok" or Enter and
// QDialog::Rejected for the close box. Escape closes it as "Ok" does.
//
// Children, found by objectName: "Memo1", "Image1", "Memo2", "Button1".
class TFHelp : public QDialog {
  Q_OBJECT

 public:
  // Shows the picture embedded as the resource ":/help.jpg".
  explicit TFHelp(QWidget* parent = nullptr);
  // Shows the given JPEG instead; data that does not decode leaves Image1 empty and the
  // dialog otherwise unchanged.
  explicit TFHelp(const QByteArray& pictureJpeg, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Button1Click();

  QPlainTextEdit* Memo1;
  QLabel* Image1;
  QPlainTextEdit* Memo2;
  QPushButton* Button1;
};

// The embedded illustration's JPEG bytes; empty when the resource is missing.
QByteArray HelpPictureJpeg();
