// SPDX-License-Identifier: MIT
#include "app/display_connection.h"

#include <QGuiApplication>

#ifdef VORTELL_QT_X11_CONNECTION
#include <xcb/xcb.h>
#endif
#ifdef VORTELL_QT_WAYLAND_CONNECTION
#include <wayland-client-core.h>
#endif

TDisplayConnection TDisplayConnection::OfRunningQt() {
  TDisplayConnection connection;
  auto* application = qGuiApp;
  if (!application) return connection;
#ifdef VORTELL_QT_X11_CONNECTION
  // Each interface is null unless the running platform is of its kind.
  if (const auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>()) {
    connection.X11 = x11->connection();
  }
#endif
#ifdef VORTELL_QT_WAYLAND_CONNECTION
  if (const auto* wayland = application->nativeInterface<QNativeInterface::QWaylandApplication>()) {
    connection.Wayland = wayland->display();
  }
#endif
  return connection;
}

bool TDisplayConnection::Broken() const {
#ifdef VORTELL_QT_X11_CONNECTION
  if (X11 && xcb_connection_has_error(X11) != 0) return true;
#endif
#ifdef VORTELL_QT_WAYLAND_CONNECTION
  if (Wayland && wl_display_get_error(Wayland) != 0) return true;
#endif
  return false;
}

bool WarnsOfLostWaylandConnection(QStringView message) {
  return message.startsWith(u"The Wayland connection broke") ||
         message.startsWith(u"The Wayland connection experienced a fatal error");
}
