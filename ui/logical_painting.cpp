// SPDX-License-Identifier: MIT
#include "ui/logical_painting.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ui/cache_ratio_style.h"

namespace {

constexpr const char* LogicalMark = "vortellPaintsAtLogicalResolution";

// While a window's picture is being composed, the image it is composed in: the paints
// this causes are the logical ones and go through as usual. One for all windows, since a
// composition renders one window only and never waits for another.
QImage* Composing = nullptr;

bool IsWholeNumber(qreal ratio) { return std::abs(ratio - std::round(ratio)) < 1e-9; }

// One device pixel's share of the logical pixels along an axis.
// Weights are whole multiples of 1 / WeightUnit, so that rounding noise in the overlaps
// cannot give two device pixels of the same phase different colours.
constexpr int64_t WeightUnit = 4096;

struct TSpan {
  int First;                     // the first logical pixel overlapped, from the image's origin
  std::vector<int64_t> Weights;  // for First, First + 1, ...; in WeightUnit
};

std::vector<TSpan> Spans(int deviceFirst, int deviceCount, int logicalOrigin, int logicalCount, qreal ratio) {
  std::vector<TSpan> spans;
  spans.reserve(deviceCount);
  for (int d = deviceFirst; d < deviceFirst + deviceCount; ++d) {
    const double low = d / ratio;
    const double high = (d + 1) / ratio;
    TSpan span{int(std::floor(low)) - logicalOrigin, {}};
    for (int l = int(std::floor(low)); l < high; ++l) {
      span.Weights.push_back(
          std::llround((std::min<double>(l + 1, high) - std::max<double>(l, low)) * ratio * WeightUnit));
    }
    // Pixels beyond the picture's edge repeat its last one.
    span.First = std::clamp(span.First, 0, logicalCount - 1);
    spans.push_back(std::move(span));
  }
  return spans;
}

QImage BlockScaled(const QImage& logical, QPoint logicalOrigin, QRect deviceBox, int factor) {
  QImage device(deviceBox.size(), QImage::Format_RGB32);
  for (int y = 0; y < device.height(); ++y) {
    const int ly = std::clamp((deviceBox.top() + y) / factor - logicalOrigin.y(), 0, logical.height() - 1);
    const auto* from = reinterpret_cast<const QRgb*>(logical.constScanLine(ly));
    auto* to = reinterpret_cast<QRgb*>(device.scanLine(y));
    for (int x = 0; x < device.width(); ++x) {
      to[x] = from[std::clamp((deviceBox.left() + x) / factor - logicalOrigin.x(), 0, logical.width() - 1)];
    }
  }
  return device;
}

QImage AreaScaled(const QImage& logical, QPoint logicalOrigin, QRect deviceBox, qreal ratio) {
  const std::vector<TSpan> columns =
      Spans(deviceBox.left(), deviceBox.width(), logicalOrigin.x(), logical.width(), ratio);
  const std::vector<TSpan> rows =
      Spans(deviceBox.top(), deviceBox.height(), logicalOrigin.y(), logical.height(), ratio);
  QImage device(deviceBox.size(), QImage::Format_RGB32);
  for (int y = 0; y < device.height(); ++y) {
    auto* to = reinterpret_cast<QRgb*>(device.scanLine(y));
    for (int x = 0; x < device.width(); ++x) {
      int64_t red = 0, green = 0, blue = 0, total = 0;
      for (size_t j = 0; j < rows[y].Weights.size(); ++j) {
        const int ly = std::min<int>(rows[y].First + int(j), logical.height() - 1);
        const auto* line = reinterpret_cast<const QRgb*>(logical.constScanLine(ly));
        for (size_t i = 0; i < columns[x].Weights.size(); ++i) {
          const QRgb pixel = line[std::min<int>(columns[x].First + int(i), logical.width() - 1)];
          const int64_t weight = rows[y].Weights[j] * columns[x].Weights[i];
          red += weight * qRed(pixel), green += weight * qGreen(pixel), blue += weight * qBlue(pixel);
          total += weight;
        }
      }
      if (total == 0) total = 1;
      to[x] = qRgb(int((red + total / 2) / total), int((green + total / 2) / total),
                   int((blue + total / 2) / total));
    }
  }
  return device;
}

// The device pixels that logical pixels logicalBox overlap at ratio.
QRect DeviceCover(QRect logicalBox, qreal ratio) {
  const int left = int(std::floor(logicalBox.left() * ratio));
  const int top = int(std::floor(logicalBox.top() * ratio));
  const int right = int(std::ceil((logicalBox.left() + logicalBox.width()) * ratio));
  const int bottom = int(std::ceil((logicalBox.top() + logicalBox.height()) * ratio));
  return QRect(left, top, right - left, bottom - top);
}

constexpr const char* PainterProperty = "vortellLogicalPainter";

// Installed on a window, on its platform window and on every widget inside the window.
//
// A widget cannot render other widgets while it paints (Qt refuses the recursion and loses
// the paint's target), so the window's logical picture is composed before Qt paints: when
// the window is about to bring its pending updates to the screen (UpdateRequest) or is
// exposed. The paints that follow copy their part of that picture, scaled.
class TLogicalPainter : public QObject {
 public:
  explicit TLogicalPainter(QWidget& window) : QObject(&window), Window(window) {
    window.setProperty(PainterProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    Watch(window);
  }

  static TLogicalPainter* Of(const QWidget& window) {
    return static_cast<TLogicalPainter*>(window.property(PainterProperty).value<QObject*>());
  }

  // Composes the window's picture anew, now: call it before a synchronous repaint.
  void Compose() {
    const qreal ratio = Window.devicePixelRatioF();
    if (ratio == 1.0 || Composing || !Window.isVisible()) return;
    Composed = QImage(Window.size(), QImage::Format_RGB32);
    Composed.fill(Window.palette().color(Window.backgroundRole()));
    Composing = &Composed;
    Window.render(&Composed, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    Composing = nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
          Watch(*static_cast<QWidget*>(child));
        }
        break;
      case QEvent::Show:
        if (watched == &Window && Window.windowHandle()) Window.windowHandle()->installEventFilter(this);
        break;
      case QEvent::UpdateRequest:
      case QEvent::Expose:
        if (watched == &Window || watched == Window.windowHandle()) Compose();
        break;
      case QEvent::Paint:
        if (!Composing && watched->isWidgetType()) {
          return PaintComposed(*static_cast<QWidget*>(watched), static_cast<QPaintEvent&>(*event));
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Every widget of this window; another window inside it has a painter of its own.
  void Watch(QWidget& widget) {
    if (widget.isWindow() && &widget != &Window) return;
    widget.setProperty(LogicalMark, true);
    widget.installEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) Watch(*child);
  }

  // Paints widget's part of the composed picture, scaled; false where the widget paints
  // itself as usual (ratio 1, or a widget of another window).
  bool PaintComposed(QWidget& widget, const QPaintEvent& event) {
    const qreal ratio = widget.devicePixelRatioF();
    if (ratio == 1.0 || widget.window() != &Window) return false;
    if (Composed.size() != Window.size()) Compose();
    const QPoint offset = widget.mapTo(&Window, QPoint(0, 0));
    const QRect wanted = event.region().boundingRect().translated(offset) & Window.rect();
    if (wanted.isEmpty() || Composed.isNull()) return true;
    const QRect deviceBox = DeviceCover(wanted, ratio);
    const QImage device = ScaledToDevice(Composed, QPoint(0, 0), deviceBox, ratio);

    QPainter painter(&widget);
    // Drawn in the target's device pixels, from where the window's pixel (0, 0) lies there.
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    const QPoint windowOrigin = (origin - QPointF(offset) * ratio).toPoint();
    painter.setWorldTransform(
        QTransform(1 / ratio, 0, 0, 1 / ratio, -origin.x() / ratio, -origin.y() / ratio));
    painter.drawImage(windowOrigin + deviceBox.topLeft(), device);
    return true;
  }

  QWidget& Window;
  QImage Composed;  // the window at logical resolution, as of the last composition
};

}  // namespace

void PaintAtLogicalResolution(QWidget& window) {
  DrawStyleCachesAtTargetRatio();
  if (!TLogicalPainter::Of(window)) new TLogicalPainter(window);
}

void RepaintNow(QWidget& widget) {
  if (TLogicalPainter* painter = TLogicalPainter::Of(*widget.window())) painter->Compose();
  widget.repaint();
}

bool PaintsAtLogicalResolution(const QWidget& widget) {
  return widget.property(LogicalMark).toBool() && widget.devicePixelRatioF() != 1.0;
}

QImage ScaledToDevice(const QImage& logical, QPoint logicalOrigin, QRect deviceBox, qreal ratio) {
  if (logical.isNull() || deviceBox.isEmpty()) return QImage();
  const QImage source = logical.convertToFormat(QImage::Format_RGB32);
  if (IsWholeNumber(ratio)) return BlockScaled(source, logicalOrigin, deviceBox, int(std::round(ratio)));
  return AreaScaled(source, logicalOrigin, deviceBox, ratio);
}
