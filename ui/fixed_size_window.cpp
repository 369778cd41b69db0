// SPDX-License-Identifier: MIT
#include "ui/fixed_size_window.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/window_system.h"

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

class TFixedSizeKeeper : public QObject {
 public:
  explicit TFixedSizeKeeper(QWidget& window) : QObject(&window), Window(&window) {
    window.installEventFilter(this);
    Attach();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == Window && event->type() == QEvent::WinIdChange) Attach();
    if (watched != Handle) return false;
    // The compositor's answer: a state it has configured and Qt has applied.
    if (event->type() == QEvent::WindowStateChange && event->spontaneous()) Answered(Handle->windowStates());
    // Qt draws and commits a frame as it handles these; a restore asked for once that is
    // done follows the enlarged frame instead of overtaking it.
    if (RestoreDue && (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) &&
        Handle->size() != FixedSize) {
      RestoreDue = false;
      QTimer::singleShot(0, this, &TFixedSizeKeeper::Restore);
    }
    return false;
  }

 private:
  void Attach() {
    QWindow* handle = Window->windowHandle();
    if (!handle || handle == Handle) return;
    if (Handle) Handle->removeEventFilter(this);
    Handle = handle;
    Handle->installEventFilter(this);
    // Emitted at once when the title bar asks, before the compositor has answered.
    connect(Handle, &QWindow::windowStateChanged, this, &TFixedSizeKeeper::Requested);
  }

  // A message box fixes its size only as it is shown, so the size is taken now.
  void Requested(Qt::WindowState state) {
    if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen) return;
    if (Lifted || Window->minimumSize() != Window->maximumSize()) return;
    FixedSize = Window->maximumSize();
    Window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Lifted = true;
  }

  void Answered(Qt::WindowStates states) {
    if (!Lifted) return;
    if (states & Enlarged) {
      RestoreDue = true;
      // A frame to wait for, whichever order Qt hands the new state and size over in.
      Window->update();
    } else {
      RestoreDue = false;
      Window->setFixedSize(FixedSize);
      Lifted = false;
    }
  }

  void Restore() {
    if (!Lifted || !Handle || !(Handle->windowStates() & Enlarged)) return;
    Handle->setWindowStates(Handle->windowStates() & ~Enlarged);
  }

  QPointer<QWidget> Window;
  QPointer<QWindow> Handle;
  QSize FixedSize;
  bool Lifted = false;      // the limits are lifted until the compositor has restored the window
  bool RestoreDue = false;  // enlarged: the restore is asked for once that frame is drawn
};

}  // namespace

void KeepFixedSizeWhenMaximised(QWidget& window) {
  if (OnWayland()) KeepFixedSizeWhenMaximisedOnAnyPlatform(window);
}

void KeepFixedSizeWhenMaximisedOnAnyPlatform(QWidget& window) { new TFixedSizeKeeper(window); }
