// SPDX-License-Identifier: MIT
#include "ui/retained_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QtMath>
#include <utility>

#include "ui/logical_painting.h"

QImage ResizedSurfaceImage(const QImage& old, QSize logicalSize, qreal devicePixelRatio,
                           const QColor& background) {
  const QSize logical = logicalSize.expandedTo(QSize(0, 0));
  QImage image(qCeil(logical.width() * devicePixelRatio), qCeil(logical.height() * devicePixelRatio),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(background);
  if (!old.isNull() && !image.isNull()) {
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), old);  // scaled by the ratios' quotient, unsmoothed
  }
  return image;
}

namespace {

// Calls onShow whenever the watched widget is shown, before its first paint.
class TShowWatcher : public QObject {
 public:
  TShowWatcher(QWidget& watched, std::function<void()> onShow) : OnShow(std::move(onShow)) {
    watched.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) OnShow();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> OnShow;
};

}  // namespace

TRetainedSurface::TRetainedSurface(QWidget& owner, const QColor& background)
    : Owner(owner),
      Background(background),
      SurfaceCanvas(Picture),
      ShowWatcher(std::make_unique<TShowWatcher>(owner, [this] { Fresh = true; })) {
  Owner.setAttribute(Qt::WA_OpaquePaintEvent);
  SurfaceCanvas.SetFont(Owner.font());
  SurfaceCanvas.SetChangeListener([this](const QRect& rect) {
    if (!InPaint) Owner.update(rect);
  });
}

TRetainedSurface::~TRetainedSurface() = default;

const QImage& TRetainedSurface::Image() const {
  FollowOwner();
  return Picture;
}

void TRetainedSurface::FollowOwner() const {
  // A window composed at logical resolution scales the whole picture itself.
  const qreal ratio = PaintsAtLogicalResolution(Owner) ? 1.0 : Owner.devicePixelRatioF();
  if (ratio == Ratio && Owner.size() == LogicalSize) return;
  Ratio = ratio;
  LogicalSize = Owner.size();
  Picture = ResizedSurfaceImage(Picture, LogicalSize, Ratio, Background);
  Fresh = true;
}

TCanvas& TRetainedSurface::Canvas() {
  FollowOwner();
  return SurfaceCanvas;
}

const QImage& TRetainedSurface::UpToDate(const std::function<void(TCanvas&)>& draw) {
  FollowOwner();
  if (draw && Fresh) {
    struct TPaintScope {
      bool& Flag;
      ~TPaintScope() { Flag = false; }
    };
    InPaint = true;
    TPaintScope scope{InPaint};
    draw(SurfaceCanvas);
  }
  Fresh = false;
  return Picture;
}

void TRetainedSurface::Paint(QPaintEvent& event, const std::function<void(TCanvas&)>& draw) {
  UpToDate(draw);
  QPainter painter(&Owner);
  const qreal ratio = Picture.devicePixelRatio();
  for (const QRect& rect : event.region()) {
    const QRectF source(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio);
    // One rectangle at a time as the clip: with the whole region as the clip, the raster
    // engine hands large images to worker threads, which then stay alive.
    painter.setClipRect(rect);
    painter.drawImage(QRectF(rect), Picture, source);
  }
}
