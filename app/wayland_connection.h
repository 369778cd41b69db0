// SPDX-License-Identifier: MIT
#pragma once

struct wl_display;

// The Wayland connection of the running Qt, where Qt hands it out
// (QNativeInterface::QWaylandApplication, on Qt's Wayland platforms of Qt 6.5 and
// later); null when the program runs elsewhere or its Qt offers no way to it. Call on
// the window's thread once the application object exists.
wl_display* QtWaylandConnection();

// Whether libwayland has met an error on that connection: the compositor went away
// (a broken pipe, a reset connection) or a protocol error ended it. False for null.
// Safe from any thread.
bool ConnectionFailed(wl_display* display);
