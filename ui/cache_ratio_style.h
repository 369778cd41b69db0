// SPDX-License-Identifier: MIT
#pragma once

// Makes the application's widget style draw the frames it keeps in its pixmap cache at the
// pixel ratio of the image actually painted, instead of the application's.
//
// Qt 6.4's Fusion draws push-button panels through a pixmap cache made at
// qApp->devicePixelRatio() (the highest ratio of the screens), whatever the ratio of the
// painter's target. A window composed at logical resolution on a 2x screen (see
// logical_painting.h) paints into an image of ratio 1, so the panels came out as 2x
// pixmaps sampled down, up to 64 colour levels off their 1x pixels. The style installed here
// draws each panel, when the target's ratio differs from the application's, the way the
// cache would at the target's ratio: into a transparent image of that ratio, then onto the
// target; at ratio 1 that is the 1x panel, pixel for pixel. Where the ratios agree (every
// window at ratio 1, and a window that paints at its screen's ratio) it draws exactly as
// the base style does.
//
// Fusion's spin boxes stay as they are: 6.4 caches their frame and arrows at the
// application's ratio without asking the painter, so no painter the style is given can
// avoid it, and redrawing them here would mean a copy of Fusion's own drawing.
//
// Installed once for the application (QApplication::setStyle); later calls do nothing.
void DrawStyleCachesAtTargetRatio();
