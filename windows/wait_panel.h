// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPlainTextEdit;

// The wait panel: a borderless box centred on the screen (on Wayland, where it is a
// popup of the main window, on that window) that shows a one-line message while the
// caller computes without returning to the event loop. It never takes the focus, so
// the main window keeps the keys while it comes and goes.
class TFWait : public QWidget {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 281;
  static constexpr int ClientHeight = 56;
  // Longest wait for a newly shown panel to be exposed, in milliseconds.
  static constexpr int ExposeTimeoutMs = 1000;

  explicit TFWait(QWidget* parent = nullptr);

  // Replaces the memo's text and puts it on screen before returning, even though no
  // event is processed afterwards: waits (bounded) until the window is exposed, then
  // repaints synchronously, which flushes to the window system. User input that
  // arrives meanwhile stays queued.
  void SetMessage(const QString& text);

  // The colour of the panel and its memo: the classic desktop background.
  static QColor DesktopColour();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void WaitUntilExposed();

  // Each has its own name as objectName.
  QWidget* Panel1;  // white frame around the rest
  QWidget* Panel2;  // the desktop background colour
  QPlainTextEdit* Memo;
};
