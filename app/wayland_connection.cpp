// SPDX-License-Identifier: MIT
#include "app/wayland_connection.h"

#include <QGuiApplication>

#ifdef VORTELL_QT_WAYLAND_CONNECTION
#include <wayland-client-core.h>
#endif

#ifdef VORTELL_QT_WAYLAND_CONNECTION

wl_display* QtWaylandConnection() {
  const auto* application = qGuiApp;
  if (!application) return nullptr;
  // Null when the running platform is not Wayland, or a Qt built without it.
  const auto* wayland = application->nativeInterface<QNativeInterface::QWaylandApplication>();
  return wayland ? wayland->display() : nullptr;
}

bool ConnectionFailed(wl_display* display) { return display && wl_display_get_error(display) != 0; }

#else

// A Qt whose headers have no Wayland interface (before 6.5) hands out no connection.
wl_display* QtWaylandConnection() { return nullptr; }

bool ConnectionFailed(wl_display*) { return false; }

#endif
