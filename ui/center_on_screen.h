// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Moves a top-level window so that its frame is centred in the available area of the
// screen it is on (the primary screen before it is first shown). Call it from every
// showing that is not a restore (a non-spontaneous show event), before the window is
// mapped: a window manager that places windows itself (any Wayland compositor) ignores
// it, and places a window with a transient parent against that parent instead.
//
// The frame is the one of the framed window it belongs to (its parent's window), since
// one window manager decorates a program's titled windows alike: that frame is known
// before the window's own first framing, and stays while the window manager may still
// be taking the window's own frame apart after its previous closing. The window's own
// frame counts only where it has no framed parent; a frameless window has no margins.
void CenterOnScreen(QWidget* window);

// Where the client area of a window of this client size goes so that its frame, the
// client area plus these margins, is centred in area; an odd pixel left over goes
// below and to the right.
QPoint CenteredClientPosition(const QRect& area, QSize client, const QMargins& frame);
