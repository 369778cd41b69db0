// SPDX-License-Identifier: MIT
#include "ui/cache_ratio_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTransform>

namespace {

// A world transform that moves no pixel yet is not a translation, so that the base style,
// which caches only under translations, draws straight onto the painter it is given. It is
// a rotation by 1e-10 (QTransform::type() counts anything beyond 1e-12): a shear would
// turn the raster engine's one-pixel pens into stroked outlines, whose antialiased corners
// differ from the cached ones by a few levels, while a rotation keeps them on the same
// fast path. The rotation moves a point of a frame (coordinates below 1000) by less than
// 1e-7 one way or the other; the shift of 1e-7 makes every move go right and down, so
// that no coordinate is rounded down across a boundary of the rasteriser's fixed point.
const QTransform UncachedTransform(1, 1e-10, -1e-10, 1, 1e-7, 1e-7);

// The device pixel ratio of the pixels painter really paints: for a widget rendered into an
// image (QWidget::render) that is the image's, not the widget's.
qreal TargetRatio(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* target = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
  return target->devicePixelRatioF();
}

class TCacheRatioStyle : public QProxyStyle {
 public:
  explicit TCacheRatioStyle(QStyle* base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_PanelButtonCommand || !CachesAtAnotherRatio(*option, *painter)) {
      return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    DrawAsCached(option->rect, *painter,
                 [&](QPainter& cache) { baseStyle()->drawPrimitive(element, option, &cache, widget); });
  }

 private:
  // Whether the base style would draw option's frame through a cache made at a ratio other
  // than the target's: it caches only non-empty frames under translations.
  static bool CachesAtAnotherRatio(const QStyleOption& option, QPainter& painter) {
    const int transform = painter.deviceTransform().type() | painter.worldTransform().type();
    return !option.rect.isEmpty() && transform <= QTransform::TxTranslate &&
           TargetRatio(painter) != qApp->devicePixelRatio();
  }

  // What the base style's cache does, at the target's ratio: draw into a transparent
  // premultiplied image the size of box, then put that image on the target at box.
  template <typename TDraw>
  static void DrawAsCached(const QRect& box, QPainter& painter, const TDraw& draw) {
    const qreal ratio = TargetRatio(painter);
    QImage cache(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    cache.setDevicePixelRatio(ratio);
    cache.fill(0);
    {
      QPainter cachePainter(&cache);
      cachePainter.setWorldTransform(UncachedTransform);
      cachePainter.translate(-box.topLeft());
      draw(cachePainter);
    }
    painter.drawImage(box.topLeft(), cache);
  }
};

}  // namespace

void DrawStyleCachesAtTargetRatio() {
  if (dynamic_cast<TCacheRatioStyle*>(QApplication::style())) return;
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
    QApplication::setStyle(new TCacheRatioStyle(base));
  }
}
