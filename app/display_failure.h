// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <memory>

// Creates the application object, which connects to the window system. Where no
// display can be reached (DISPLAY and WAYLAND_DISPLAY unset, or naming no running
// server), Qt would end the program by abort(): SIGABRT, exit status 134, after a
// page of plugin messages. Instead the program says so in one line on standard error
// and exits with status 1. A platform that needs no display (QT_QPA_PLATFORM=offscreen)
// never fails here. Messages Qt gives while connecting are held back and passed on
// once the connection stands.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);
