// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// A picture of logical pixels put on a screen of device pixel ratio r:
// - at an integer r each logical pixel becomes an r x r block;
// - at a fractional r (1.25, 1.5, 1.75) each device pixel takes the area-weighted mean of
//   the logical pixels it overlaps, so that every one-pixel stroke gets the same r pixels of
//   ink wherever it lies, and text its scaled size.
// A device pixel's colour depends only on its own position and the logical pixels it
// overlaps, so any part of a picture scales to the very pixels the whole would.

// Whether ratio is a whole number: each device pixel then takes from one logical pixel.
bool ScalesInBlocks(qreal ratio);

// The device pixels that logical pixels logicalBox overlap at ratio.
QRect DeviceCover(QRect logicalBox, qreal ratio);

// The logical pixels that the device pixels of DeviceCover(logicalBox) take their colours
// from: logicalBox itself at an integer ratio, one pixel more all round otherwise.
QRect ScalingSource(QRect logicalBox, qreal ratio);

// Writes the device pixels deviceBox of a picture at ratio into target at deviceBox, from
// logical, whose top-left pixel is the logical pixel logicalOrigin. logical (format RGB32)
// must hold every logical pixel that deviceBox overlaps, except beyond its own right and
// bottom edges, where its last column and row stand in. target is RGB32 or (A)RGB32
// (opaque pixels); the part of deviceBox outside target is left out.
void ScaleInto(QImage& target, QRect deviceBox, const QImage& logical, QPoint logicalOrigin, qreal ratio);

// The same pixels as an image of deviceBox's size. Format RGB32.
QImage ScaledToDevice(const QImage& logical, QPoint logicalOrigin, QRect deviceBox, qreal ratio);
