// SPDX-License-Identifier: MIT
#include "ui/window_system.h"

#include <QGuiApplication>

// Qt names its Wayland platforms "wayland", "wayland-egl", "wayland-xcomposite-glx"...
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
