// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <memory>

// Creates the application object, which connects to the window system. Where no
// platform plugin can start (no display named, a display with no server, a plugin that
// is missing or fails), Qt would end the program by abort(): SIGABRT, exit status 134.
// Instead the program exits with status 1 after one line of its own on standard error.
// With no display at all (DISPLAY and WAYLAND_DISPLAY unset or empty, and neither
// QT_QPA_PLATFORM nor Qt's -display or -platform asking for one) that line alone says
// "no display"; otherwise Qt's own messages come first, telling why, and the line names
// the plugin that failed and the display variables. A platform that needs no display
// (QT_QPA_PLATFORM=offscreen) never fails here. Messages Qt gives while connecting are
// held back and passed on once the connection stands.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);
