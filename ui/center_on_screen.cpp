// SPDX-License-Identifier: MIT
#include "ui/center_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CenterOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Before the first show the frame is unknown and equals the client rectangle.
  // move() places a window by its frame's top-left corner.
  const QSize frame = window->frameGeometry().size();
  window->move(area.left() + (area.width() - frame.width()) / 2,
               area.top() + (area.height() - frame.height()) / 2);
}
