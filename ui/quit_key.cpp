// SPDX-License-Identifier: MIT
#include "ui/quit_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

bool IsQuitKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Q && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Watches the whole application, since a modal window's keys never reach the main one.
class TQuitKeyFilter : public QObject {
 public:
  explicit TQuitKeyFilter(QWidget& mainWindow) : QObject(&mainWindow), MainWindow(&mainWindow) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !IsQuitKey(*static_cast<QKeyEvent*>(event))) {
      return QObject::eventFilter(watched, event);
    }
    // A key of a window outside the program (none has it) or after the main one went.
    if (!MainWindow || !watched->isWidgetType()) return false;
    QuitAsCloseBoxes();
    return true;
  }

 private:
  void QuitAsCloseBoxes() {
    // Closing a modal window can open another (a failed save's box): it is closed in
    // turn; a window still open after its close refused it.
    while (QWidget* modal = QApplication::activeModalWidget()) {
      const QPointer<QWidget> closing(modal);
      if (!modal->close() || (closing && closing->isVisible() && QApplication::activeModalWidget() == closing)) {
        return;
      }
    }
    if (MainWindow) MainWindow->close();
  }

  QPointer<QWidget> MainWindow;
};

}  // namespace

void CloseOnQuitKey(QWidget& mainWindow) {
  qApp->installEventFilter(new TQuitKeyFilter(mainWindow));
}
