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
    // A key press reaches a window's QWindow before the widget with the focus: the
    // widget's is the one taken.
    if (!MainWindow || !watched->isWidgetType()) return false;
    QuitAsCloseBoxes();
    return true;
  }

 private:
  void QuitAsCloseBoxes() {
    // A close box's work may open a window of its own (a failed save asks what to do),
    // which is answered before close() returns; a close that was refused stops here.
    while (QWidget* modal = QApplication::activeModalWidget()) {
      if (!modal->close()) return;
    }
    if (MainWindow) MainWindow->close();
  }

  QPointer<QWidget> MainWindow;
};

}  // namespace

void CloseOnQuitKey(QWidget& mainWindow) { qApp->installEventFilter(new TQuitKeyFilter(mainWindow)); }
