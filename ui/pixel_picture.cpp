// SPDX-License-Identifier: MIT
#include "ui/pixel_picture.h"

#include <QPainter>
#include <QPixmap>

// Paints a label's pixmap without fitting it to the label, leaving other content to QLabel.
TPixelPicture::TPixelPicture(QWidget* parent) : QLabel(parent) {}

void TPixelPicture::paintEvent(QPaintEvent* event) {
  const QPixmap picture = pixmap();
  if (picture.isNull()) return QLabel::paintEvent(event);
  QPainter painter(this);
  // QLabel's own paint is bypassed here, so the frame must be drawn too.
  drawFrame(&painter);
  painter.drawPixmap(contentsRect().topLeft(), picture);
}
