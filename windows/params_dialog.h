// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <cstdint>

class QAction;
class QLabel;
class QPushButton;
class TSpinEdit;

// The "Game settings" dialog: the number of dimensions and the size of each of the
// next maze. exec() gives QDialog::Accepted (1) for OK, by the "Ok" button or by
// Enter or keypad Enter anywhere in the dialog; the close box and Escape give Rejected. One
// instance lives for the whole run, so the fields keep their values between games:
// the last accepted ones, since a closing without OK puts back what OK last took.
class TFParams : public QDialog {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 191;
  static constexpr int ClientHeight = 106;

  explicit TFParams(QWidget* parent = nullptr);

  // The fields' values by the spin edit's reading rule: always 2..4 and 3..10, even
  // when Enter was pressed while a field still held uncorrected text.
  uint8_t Dims() const;
  uint8_t Size() const;

  void Button1Click();
  void Enter1Click();

  // Remembers the values on OK; any other closing puts the remembered ones back.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Each has its own name as objectName.
  QLabel* Label1;
  QLabel* Label2;
  TSpinEdit* EDims;
  TSpinEdit* ESize;
  QPushButton* Button1;
  QAction* Enter1;  // Enter and keypad Enter, wherever the focus is in the dialog

  int AcceptedDims;
  int AcceptedSize;
};
