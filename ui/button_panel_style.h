// SPDX-License-Identifier: MIT
#pragma once

// Makes the application's widget style draw push-button panels here, at the pixel ratio
// of the image actually painted.
//
// Qt 6.4's Fusion draws the panel of every push and tool button through a pixmap made at
// qApp->devicePixelRatio() (the highest ratio of the screens), whatever the ratio of the
// painter's target. A window composed at logical resolution on a 2x screen (see
// logical_painting.h) paints into an image of ratio 1, so its panels came out as 2x pixmaps
// sampled down, up to 64 colour levels off their 1x pixels. The style installed here draws
// the panel itself, by the steps Fusion takes (a gradient body, an outline and a faint
// inner line, each a rectangle rounded by 2 pixels, antialiased), into a transparent image
// at the target's ratio, and puts that on the target as Fusion puts its pixmap: the panel
// Fusion draws at that ratio, and at ratio 1 its 1x panel, pixel for pixel. Under any
// base style other than Fusion it draws exactly as the base style does.
//
// Fusion's spin boxes stay as they are: 6.4 caches their frame and arrows at the
// application's ratio without asking the painter, so no painter the style is given can
// avoid it, and redrawing them here would mean a copy of far more of Fusion's drawing.
//
// Installed once for the application (QApplication::setStyle); later calls do nothing.
void DrawButtonPanelsAtTargetRatio();
