// SPDX-License-Identifier: MIT
#include "ui/center_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The frame around the client area, as Qt knows it; zero until the window is framed.
// Before the native window exists, Qt's frame geometry means nothing.
QMargins KnownFrame(const QWidget& window) {
  if (!window.testAttribute(Qt::WA_WState_Created)) return {};
  const QRect client = window.geometry();
  const QRect frame = window.frameGeometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The frame the window will get: its own once known, else its parent window's.
QMargins ExpectedFrame(const QWidget& window) {
  if (window.windowFlags() & Qt::FramelessWindowHint) return {};
  const QMargins own = KnownFrame(window);
  if (!own.isNull()) return own;
  const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (parent && parent->isVisible() && !(parent->windowFlags() & Qt::FramelessWindowHint)) {
    return KnownFrame(*parent);
  }
  return {};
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
  // move() means one thing for a window that has its native window (the corner of the
  // frame Qt knows) and another before; showing would create it anyway (winId does
  // for a top-level window and nothing else).
  window->winId();
  const QPoint client =
      CenteredClientPosition(screen->availableGeometry(), window->size(), ExpectedFrame(*window));
  // move() takes the frame's corner and puts the client area at that corner plus the
  // frame Qt knows (none before the first framing).
  const QMargins known = KnownFrame(*window);
  window->move(client - QPoint(known.left(), known.top()));
}
