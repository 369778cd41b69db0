// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QStyleOption>

// Fusion's push-button panel drawn here, at any pixel ratio, by the steps Fusion takes: a
// gradient body, an outline and a faint inner line, each a rectangle rounded by 2 pixels,
// antialiased, on a transparent image the size of the panel. Fusion itself puts such an
// image on its target; where it makes that image at the application's ratio whatever the
// target's (see target_ratio_style.h), this one at the target's ratio stands in, and only
// once it has been seen to give this very Qt's Fusion panels pixel for pixel.

// Whether option shows a panel at all: a flat button shows one only while pressed (the
// style draws what else it shows, a default button's frame).
bool ShowsAButtonPanel(const QStyleOption& option);

// The panel of option's size and state at ratio, its top-left at the image's (0, 0).
// Format ARGB32_Premultiplied, device pixel ratio ratio.
QImage FusionButtonPanel(const QStyleOption& option, qreal ratio);
