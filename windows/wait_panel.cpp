// SPDX-License-Identifier: MIT
#include "windows/wait_panel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QThread>
#include <QWindow>

#include "ui/center_on_screen.h"
#include "ui/widget_helpers.h"
#include "ui/window_system.h"

namespace {

QWidget* MakePanel(QWidget* parent, const char* name, const QColor& colour, QRect place) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  panel->setGeometry(place);
  return panel;
}

// White text on the desktop colour, which shows the message and nothing else: no
// selection, no text cursor.
QPlainTextEdit* MakeMessageMemo(QWidget* parent, QRect place) {
  auto* memo = MakeMemo(parent, "Memo", place);
  memo->setAccessibleName("Message");
  memo->setTextInteractionFlags(Qt::NoTextInteraction);
  memo->viewport()->setCursor(Qt::ArrowCursor);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Base, TFWait::DesktopColour());
  palette.setColor(QPalette::Text, Qt::white);
  memo->setPalette(palette);
  return memo;
}

// Whether the panel is a popup of its parent: on Wayland, where a compositor gives the
// keyboard to every new top-level window, whatever it asks for. weston then may not
// tell the main window it is active again once the panel has gone, and Qt fires no
// window shortcut (Ctrl+H and the rest) for an inactive window. A popup with no grab
// never has the keyboard. Elsewhere a tool window: one of the transient kinds, so it is
// kept above its parent and has no task bar entry; a plain window would be neither.
bool IsPopupOf(const QWidget* parent) { return parent && OnWayland(); }

// A popup is placed against its parent, by its position relative to it.
void CenterOnParent(QWidget& panel) {
  const QRect parent = panel.parentWidget()->window()->geometry();
  panel.move(CenteredClientPosition(parent, panel.size(), QMargins()));
}

}  // namespace

QColor TFWait::DesktopColour() { return QColor(0, 128, 128); }

TFWait::TFWait(QWidget* parent)
    : QWidget(parent, (IsPopupOf(parent) ? Qt::ToolTip : Qt::Tool) | Qt::FramelessWindowHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setObjectName("FWait");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(ClientWidth, ClientHeight);
  // A frameless window has no caption to name it by; its message is its description.
  setAccessibleName("Please wait");
  Panel1 = MakePanel(this, "Panel1", Qt::white, QRect(0, 0, ClientWidth, ClientHeight));
  Panel2 = MakePanel(Panel1, "Panel2", DesktopColour(), QRect(4, 4, 273, 49));
  Memo = MakeMessageMemo(Panel2, QRect(4, 4, 265, 41));
}

void TFWait::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  if (IsPopupOf(parentWidget())) {
    CenterOnParent(*this);
  } else {
    CenterOnScreen(this);
  }
}

void TFWait::SetMessage(const QString& text) {
  Memo->setPlainText(text);
  setAccessibleDescription(text);
  if (!isVisible()) return;
  WaitUntilExposed();
  // Paints now and flushes the result to the window system. Not QGuiApplication::sync():
  // it would deliver pending user input as well.
  repaint();
}

// Under X a window just mapped cannot be painted until the server exposes it, and
// the caller is about to block the event loop; so the events that bring the
// exposure are processed here, with user input held back.
void TFWait::WaitUntilExposed() {
  QDeadlineTimer deadline(ExposeTimeoutMs);
  while (!(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    QThread::msleep(1);
  }
}
