// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an image as baseline JPEG with libjpeg. Chroma is kept at full resolution
// (4:4:4) so thin red lines stay red instead of bleeding into the grays around them.
// quality: 1..100. Returns an empty array when libjpeg reports an error or the image
// is null.
QByteArray EncodeJpeg(const QImage& image, int quality);
