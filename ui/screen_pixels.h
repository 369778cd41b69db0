// SPDX-License-Identifier: MIT
#pragma once

// Putting the scaled pixels of a logical picture on a screen (see device_scaling.h), as
// logical_painting.h does: straight into a backing store's image, or through a painter
// on a widget's paint target; and cutting the areas to compose into few, small pieces.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <vector>

class QPaintDevice;
class QWidget;

// Device rows scaled at a time into an image of their own where a painter draws them:
// the scaled pixels of a whole window at 2x would take four times its logical picture.
constexpr int BandRows = 16;

// The pixels a raster backing store paints into, when they are ones to write directly
// (32 bits a pixel); null otherwise.
QImage* WritableImage(QPaintDevice* device);

// Puts the device pixels deviceBox of a logical picture, whose top-left pixel is the
// logical pixel origin, on a backing store's device: written into its image, or drawn.
void WriteScaled(QPaintDevice* device, const QRect& deviceBox, const QImage& logical, QPoint origin,
                 qreal ratio);

// A painter on a widget's paint target that draws in the target's device pixels, and
// where the window's pixel (0, 0) lies in them.
class TDevicePainter {
 public:
  TDevicePainter(QWidget& widget, QPoint offsetInWindow, qreal ratio);

  // Draws device pixels of the window at deviceBox (window device coordinates).
  void Draw(const QRect& deviceBox, QImage pixels);

 private:
  QPainter Painter;
  QPoint WindowOrigin;
};

// A region as few rectangles as need composing: QRegion cuts shapes into bands, so the two
// discs of a move and a label come as half a dozen slivers, each of which would be a
// render of its own. Rectangles whose common bounding box wastes at most 256 pixels become
// that box; the pixels added are composed again as they are, harmlessly.
std::vector<QRect> Clusters(const QRegion& region);

// box cut into pieces of at most `rows` rows, top to bottom.
std::vector<QRect> Rows(const QRect& box, int rows);
