// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A label showing a picture one logical pixel per pixel of the picture, at its top-left.
// A plain QLabel scales its pixmap to the screen's pixel ratio with smoothing, so composed
// at logical resolution on a scaled screen (see logical_painting.h) the picture came out
// smoothed up and sampled down again; drawn as it is, it is its own pixels at ratio 1 and
// blocks of them at an integer ratio. Otherwise (text, an empty pixmap) a QLabel as usual.
class TPixelPicture : public QLabel {
  Q_OBJECT

 public:
  explicit TPixelPicture(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
