// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG held in memory with libjpeg into a QImage::Format_RGB32 image.
//
// A picture is decoded whole or not at all: empty input, input that is not a JPEG,
// damaged or truncated data and colour spaces that cannot become RGB all give a null
// image. libjpeg pads truncated data with gray and merely warns about corrupt data;
// those warnings count as failure here. Never exits the program, never throws, and
// prints nothing.
QImage DecodeJpeg(const QByteArray& data);
