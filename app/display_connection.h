// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

struct wl_display;
struct xcb_connection_t;

// Qt's own connection to the display server, asked through the server's client library
// whether it has broken: libxcb on X11, libwayland on Wayland. Qt hands out its X11
// connection (QNativeInterface::QX11Application) on every Qt 6, its Wayland one
// (QNativeInterface::QWaylandApplication) from Qt 6.5 on; a game built on an older Qt
// has none to ask on Wayland.
class TDisplayConnection {
 public:
  // The running Qt's connection; none on a platform without a display server
  // (offscreen) or where Qt hands none out. Call on the window thread once the
  // application object exists.
  static TDisplayConnection OfRunningQt();

  // Whether there is a connection to ask.
  bool Known() const { return X11 || Wayland; }
  // Whether its library has met an error on it: the server went away (a broken pipe, a
  // reset connection) or ended the connection for a protocol error. False when none is
  // known. Safe from any thread: both libraries keep the error for the connection's life.
  bool Broken() const;

 private:
  xcb_connection_t* X11 = nullptr;
  wl_display* Wayland = nullptr;
};

// Whether message is one of the warnings Qt's Wayland plugin gives just before it ends
// the process because its connection broke: "The Wayland connection broke. Did the
// Wayland compositor die?", or "The Wayland connection experienced a fatal error: ..."
// (the only one Qt 6.4 gives when the compositor is killed). Where the connection is not
// handed out, these words are the only sign of the loss.
bool WarnsOfLostWaylandConnection(QStringView message);
