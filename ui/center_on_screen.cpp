// SPDX-License-Identifier: MIT
#include "ui/center_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The frame around the client area, as Qt knows it; zero until the window is framed.
// Before the native window exists, Qt's frame geometry means nothing.
QMargins KnownFrame(const QWidget& window) {
  if (window.windowHandle() == nullptr) return {};
  const QRect client = window.geometry();
  const QRect frame = window.frameGeometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The frame the window will get. A window being shown again was withdrawn a moment ago,
// and the window manager may still be taking its frame apart (under load, long after
// the window has gone from the screen): what Qt reads of its own frame then can be any
// mix of the old frame and none. The window it belongs to stays mapped and framed, and
// one window manager decorates a program's titled windows alike, so that frame counts
// first; the window's own only where it has no framed parent.
QMargins ExpectedFrame(const QWidget& window) {
  if (window.windowFlags() & Qt::FramelessWindowHint) return {};
  const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (parent && parent->isVisible() && !(parent->windowFlags() & Qt::FramelessWindowHint)) {
    const QMargins lent = KnownFrame(*parent);
    if (!lent.isNull()) return lent;
  }
  return KnownFrame(window);
}

}  // namespace

QPoint CenteredClientPosition(const QRect& area, QSize client, const QMargins& frame) {
  const QSize framed = client.grownBy(frame);
  const QPoint frameTopLeft(area.left() + (area.width() - framed.width()) / 2,
                            area.top() + (area.height() - framed.height()) / 2);
  return frameTopLeft + QPoint(frame.left(), frame.top());
}

void CenterOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame Qt knows means nothing before the native window exists; showing would
  // create it anyway (winId does for a top-level window and nothing else).
  window->winId();
  const QPoint client =
      CenteredClientPosition(screen->availableGeometry(), window->size(), ExpectedFrame(*window));
  // Placing the client area itself, unlike move(), leaves out the frame Qt believes the
  // window has, which may be half gone (see above).
  window->setGeometry(QRect(client, window->size()));
}
