// SPDX-License-Identifier: MIT
#pragma once

// Whether the program runs on a Wayland compositor (Qt's wayland platforms), where the
// compositor places the windows and gives the keyboard to every new top-level window.
// Valid once the application object exists.
bool OnWayland();
