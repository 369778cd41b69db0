// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>

class QWidget;

// Painting at logical resolution on scaled screens.
//
// The game's windows are drawn to exact pixel rules, in a font that exists only as bitmap
// strikes, which Qt does not scale; and the widget style rasterises its frames and
// gradients anew at each ratio. So on a screen of device pixel ratio r != 1, a window that
// paints at logical resolution composes every paint of any of its widgets as it would at
// ratio 1, into an image of logical pixels, and puts that picture on the screen scaled by r:
// - at an integer r each logical pixel becomes an r x r block: the window is its 1x picture,
//   text included, pixel for pixel;
// - at a fractional r (1.25, 1.5, 1.75) each device pixel takes the area-weighted mean of
//   the logical pixels it overlaps. Nearest-pixel scaling would make a one-pixel stroke one
//   or two device pixels wide depending on where it lies; the mean gives every such stroke
//   the same r pixels of ink, and text its scaled size in the 1x layout, so nothing that
//   fits at 1x is clipped. (Qt's rounding policies would show 1x or 2x instead of the size
//   asked for, and cannot round QT_SCALE_FACTOR; a scalable face would change the text's
//   widths, which the fixed-size windows are laid out for.)
// At ratio 1 nothing changes: widgets paint as they always do.

// Makes window and every widget inside it, now or later, paint at logical resolution.
// Call it once per top-level window, after the window's flags are set.
void PaintAtLogicalResolution(QWidget& window);

// widget.repaint() for a widget whose window may paint at logical resolution: the
// window's picture is composed first, since a synchronous repaint does not wait for it.
void RepaintNow(QWidget& widget);

// Whether widget's paints are composed at logical resolution and then scaled: its window
// asked for it and the ratio is not 1. Its own pictures then need no pixels finer than logical.
bool PaintsAtLogicalResolution(const QWidget& widget);

// The device pixels deviceBox of a picture at ratio, from logical, whose top-left pixel is
// the logical pixel logicalOrigin: blocks at an integer ratio, area-weighted means otherwise.
// logical must cover every logical pixel that deviceBox overlaps. Format RGB32.
QImage ScaledToDevice(const QImage& logical, QPoint logicalOrigin, QRect deviceBox, qreal ratio);
