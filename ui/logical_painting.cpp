// SPDX-License-Identifier: MIT
#include "ui/logical_painting.h"

#include <QBackingStore>
#include <QChildEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "ui/device_scaling.h"
#include "ui/screen_pixels.h"
#include "ui/target_ratio_style.h"

namespace {

constexpr const char* LogicalMark = "vortellPaintsAtLogicalResolution";
constexpr const char* PaintingProperty = "vortellLogicalPainting";

// Changes are composed in pieces of a few rows, each dropped before the next: a whole
// board at once would hold its picture, and small pieces are recycled by malloc instead
// of growing the heap.
constexpr int StripRows = 24;  // logical rows composed at a time

// Gives a variable a value for the length of a scope.
template <typename T>
class TScopedValue {
 public:
  TScopedValue(T& variable, T value) : Variable(variable), Old(std::exchange(variable, value)) {}
  ~TScopedValue() { Variable = Old; }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

 private:
  T& Variable;
  T Old;
};

// The widgets a window's painting covers: the window and every widget inside it that
// belongs to no window of its own.
std::vector<QWidget*> WidgetsOf(QWidget& window) {
  std::vector<QWidget*> widgets{&window};
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->window() == &window) {
      widgets.push_back(child);
    }
  }
  return widgets;
}

// While Qt repaints a window for us, no widget's background is filled: Qt would fill it
// before the paint that we note, or copy, and a note leaves the screen's pixels as they
// are. Qt::WA_NoSystemBackground says just that; each widget gets its own setting back.
class TFillsHeldBack {
 public:
  explicit TFillsHeldBack(QWidget& window) {
    for (QWidget* widget : WidgetsOf(window)) {
      // The widgets Qt fills before their paint: the window and those that fill their
      // backgrounds themselves, unless they paint every pixel anyway.
      const bool filled = widget->isWindow() || widget->autoFillBackground() ||
                          widget->testAttribute(Qt::WA_StyledBackground);
      if (filled && !widget->testAttribute(Qt::WA_OpaquePaintEvent) &&
          !widget->testAttribute(Qt::WA_NoSystemBackground)) {
        widget->setAttribute(Qt::WA_NoSystemBackground, true);
        Held.emplace_back(widget);
      }
    }
  }
  ~TFillsHeldBack() {
    for (const QPointer<QWidget>& widget : Held) {
      if (widget) {
        widget->setAttribute(Qt::WA_NoSystemBackground, false);
      }
    }
  }
  TFillsHeldBack(const TFillsHeldBack&) = delete;
  TFillsHeldBack& operator=(const TFillsHeldBack&) = delete;

  std::vector<QPointer<QWidget>> Held;
};

// Gives the held widgets their own settings back for a while: a composition made during
// Qt's repaint must fill what they fill.
class TFillsLetGo {
 public:
  explicit TFillsLetGo(std::vector<QPointer<QWidget>>* held) : Held(held) { Set(false); }
  ~TFillsLetGo() { Set(true); }
  TFillsLetGo(const TFillsLetGo&) = delete;
  TFillsLetGo& operator=(const TFillsLetGo&) = delete;

 private:
  void Set(bool heldBack) {
    for (const QPointer<QWidget>& widget : Held ? *Held : std::vector<QPointer<QWidget>>{}) {
      if (widget) {
        widget->setAttribute(Qt::WA_NoSystemBackground, heldBack);
      }
    }
  }
  std::vector<QPointer<QWidget>>* Held;
};

}  // namespace

TLogicalPainting::TLogicalPainting(QWidget& window) : QObject(&window), Window(window) {
  window.setProperty(PaintingProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  Watch(window);
}

TLogicalPainting* TLogicalPainting::Of(const QWidget& window) {
  return static_cast<TLogicalPainting*>(window.property(PaintingProperty).value<QObject*>());
}

void TLogicalPainting::Watch(QWidget& widget) {
  if (widget.isWindow() && &widget != &Window) {
    return;
  }
  widget.setProperty(LogicalMark, true);
  widget.installEventFilter(this);
  for (QWidget* child : widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    Watch(*child);
  }
}

bool TLogicalPainting::Watches(const QWidget& widget) const {
  return widget.window() == &Window && widget.devicePixelRatioF() != 1.0;
}

QImage TLogicalPainting::Composition(const QRect& area) {
  QImage image(area.size(), QImage::Format_RGB32);
  image.fill(Window.palette().color(Window.backgroundRole()));
  const QRect part = area & Window.rect();
  if (part.isEmpty()) {
    return image;
  }
  const TScopedValue phase(Phase, TPhase::Composing);
  Window.render(&image, part.topLeft() - area.topLeft(), QRegion(part),
                QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

bool TLogicalPainting::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
        Watch(*static_cast<QWidget*>(child));
      }
      break;
    case QEvent::Show:
      if (watched == &Window && Window.windowHandle()) {
        Window.windowHandle()->installEventFilter(this);
      }
      break;
    case QEvent::UpdateRequest:
      if (watched == &Window) {
        return BringChangesToScreen(event);
      }
      break;
    case QEvent::Expose:
      if (watched == Window.windowHandle()) {
        return PaintExposed(watched, event);
      }
      break;
    case QEvent::Paint: {
      if (!watched->isWidgetType() || !Watches(*static_cast<QWidget*>(watched))) {
        break;
      }
      auto& widget = *static_cast<QWidget*>(watched);
      const auto& paint = static_cast<QPaintEvent&>(*event);
      switch (Phase) {
        case TPhase::Composing:
          return false;
        case TPhase::Noting:
          if (&widget == &Window && OwnPicture && ComposeInRepaint(paint)) {
            return true;
          }
          Noted += paint.region().translated(widget.mapTo(&Window, QPoint(0, 0))) - Covered;
          return true;
        case TPhase::Exposing:
          return PaintFromExposed(widget, paint);
        case TPhase::Idle:
          return PaintShownPixels(widget, paint);
      }
      break;
    }
    default:
      break;
  }
  return false;
}

// Qt's repaint runs with every paint noted instead of drawn; then what it would have
// drawn is composed, scaled and shown.
bool TLogicalPainting::BringChangesToScreen(QEvent* updateRequest) {
  if (Phase != TPhase::Idle || !Watches(Window)) {
    return false;
  }
  Noted = QRegion();
  Covered = QRegion();
  {
    const TScopedValue phase(Phase, TPhase::Noting);
    TFillsHeldBack fills(Window);
    const TScopedValue held(HeldFills, &fills.Held);
    static_cast<QObject&>(Window).event(updateRequest);
  }
  const QRegion noted = std::exchange(Noted, QRegion()) & Window.rect();
  Shown = noted + Covered;
  if (!noted.isEmpty()) {
    ShowComposed(noted);
  }
  // Qt flushed what it repainted, rounded to device pixels its own way; at a fractional
  // ratio the pixels that a covered area's edges only partly cover may lie outside that.
  const qreal ratio = Window.devicePixelRatioF();
  if (!Covered.isEmpty() && !ScalesInBlocks(ratio) && Window.windowHandle()) {
    QRegion edges;
    for (const QRect& rect : Covered) {
      edges += ScalingSource(rect, ratio) & Window.rect();
    }
    Window.backingStore()->flush(edges, Window.windowHandle());
  }
  Covered = QRegion();
  return true;
}

// Strip by strip, each composed, written and dropped before the next, so that a large
// change (a new board) never holds more than one strip's picture.
void TLogicalPainting::ShowComposed(const QRegion& changed) {
  QBackingStore* store = Window.backingStore();
  QWindow* handle = Window.windowHandle();
  if (store == nullptr || handle == nullptr) {
    return;
  }
  const qreal ratio = Window.devicePixelRatioF();
  QRegion touched;  // in logical pixels: every one whose device pixels may change
  for (const QRect& rect : Clusters(changed.intersected(Window.rect()))) {
    for (const QRect& rows : Rows(rect, StripRows)) {
      // The device pixels of these rows take from them and, at a fractional ratio, from
      // a ring of one pixel round them.
      const QRect source = ScalingSource(rows, ratio) & Window.rect();
      const QImage picture = Composition(source);
      store->beginPaint(source);
      WriteScaled(store->paintDevice(), DeviceCover(rows, ratio), picture, source.topLeft(), ratio);
      store->endPaint();
      touched += source;
    }
  }
  store->flush(touched, handle);
}

void TLogicalPainting::SetOwnPicture(std::function<const QImage&()> picture) {
  OwnPicture = std::move(picture);
}

// The window's area in its own repaint, composed from its picture and its children and
// written, scaled, straight into the backing store Qt paints: the pixels its edges only
// partly cover too, which Qt's clip would cut away. Qt's flush then shows them.
bool TLogicalPainting::ComposeInRepaint(const QPaintEvent& event) {
  // Qt is between its beginPaint and endPaint on the store, so its device is valid.
  QBackingStore* store = Window.backingStore();
  QImage* target = store ? WritableImage(store->paintDevice()) : nullptr;
  if (target == nullptr) {
    return false;
  }
  const qreal ratio = Window.devicePixelRatioF();
  for (const QRect& rect : Clusters(event.region().intersected(Window.rect()))) {
    for (const QRect& rows : Rows(rect, StripRows)) {
      const QRect source = ScalingSource(rows, ratio) & Window.rect();
      ScaleInto(*target, DeviceCover(rows, ratio), CompositionFromParts(source), source.topLeft(), ratio);
      Covered += rows;
    }
  }
  return true;
}

// What Composition(area) gives, made without rendering the window itself (it is in its
// paint): its background, its picture, then each child above it in stacking order.
QImage TLogicalPainting::CompositionFromParts(const QRect& area) {
  QImage image(area.size(), QImage::Format_RGB32);
  const QImage& picture = OwnPicture();
  const QRect pictured = area & picture.rect();
  if (pictured != area || picture.format() != QImage::Format_RGB32 || picture.devicePixelRatio() != 1) {
    image.fill(Window.palette().color(Window.backgroundRole()));
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), picture, area);
  } else {
    // The usual case, the picture's own pixels row by row.
    for (int y = 0; y < area.height(); ++y) {
      std::memcpy(image.scanLine(y), picture.constScanLine(area.top() + y) + area.left() * 4,
                  size_t(area.width()) * 4);
    }
  }
  const TScopedValue phase(Phase, TPhase::Composing);
  const TFillsLetGo fills(HeldFills);
  for (QWidget* child : Window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QRect part = child->geometry() & area;
    if (child->isWindow() || !child->isVisible() || part.isEmpty()) {
      continue;
    }
    child->render(&image, part.topLeft() - area.topLeft(), QRegion(part.translated(-child->pos())),
                  QWidget::DrawChildren);
  }
  return image;
}

// The whole window is composed before Qt paints it; its paints copy from that picture.
bool TLogicalPainting::PaintExposed(QObject* windowHandle, QEvent* expose) {
  if (Phase != TPhase::Idle || !Watches(Window) || !Window.isVisible()) {
    return false;
  }
  Exposed = Composition(Window.rect());
  {
    const TScopedValue phase(Phase, TPhase::Exposing);
    const TFillsHeldBack fills(Window);
    windowHandle->event(expose);
  }
  Exposed = QImage();
  return true;
}

// The device pixels of widget's paint region, in window device coordinates.
QRegion TLogicalPainting::DeviceRegion(QWidget& widget, const QPaintEvent& event) const {
  const qreal ratio = widget.devicePixelRatioF();
  const QPoint offset = widget.mapTo(&Window, QPoint(0, 0));
  QRegion device;
  for (const QRect& rect : event.region()) {
    const QRect wanted = rect.translated(offset) & Window.rect();
    if (!wanted.isEmpty()) {
      device += DeviceCover(wanted, ratio);
    }
  }
  return device;
}

// Paints widget's part of the exposed window from its composition, scaled.
bool TLogicalPainting::PaintFromExposed(QWidget& widget, const QPaintEvent& event) {
  const qreal ratio = widget.devicePixelRatioF();
  TDevicePainter painter(widget, widget.mapTo(&Window, QPoint(0, 0)), ratio);
  for (const QRect& box : DeviceRegion(widget, event)) {
    for (const QRect& band : Rows(box, BandRows)) {
      painter.Draw(band, ScaledToDevice(Exposed, QPoint(0, 0), band, ratio));
    }
  }
  return true;
}

// A paint from outside Qt's repaints of the window (a grab, a render) gets what the
// screen shows: the pixels of the window's backing store. Before the window is on a
// screen, and where the store's pixels are no image to read (a platform's own surface),
// the widget paints as usual: a composition cannot be made here, since Qt refuses to
// render a window from inside one of its paints.
bool TLogicalPainting::PaintShownPixels(QWidget& widget, const QPaintEvent& event) {
  QBackingStore* store = Window.backingStore();
  if (store == nullptr || Window.windowHandle() == nullptr || !Window.windowHandle()->isExposed()) {
    return false;
  }
  {
    QPainter probe(&widget);
    if (probe.paintEngine() && probe.paintEngine()->paintDevice() == store->paintDevice()) {
      // Qt repainting the window without an update request (after a resize, say): the
      // screen keeps its pixels, and the change comes through an update request.
      Window.update(event.region().translated(widget.mapTo(&Window, QPoint(0, 0))));
      return true;
    }
  }
  // Read between beginPaint and endPaint, where the store's device is valid, and without
  // a copy of it that would outlive them: a second reference would make the store's next
  // paint detach its image from the pixels the window system shows.
  store->beginPaint(QRegion());
  QPaintDevice* device = store->paintDevice();
  const bool readable = ReadsStore && device && device->devType() == QInternal::Image;
  if (readable) {
    const auto& shown = *static_cast<const QImage*>(device);
    TDevicePainter painter(widget, widget.mapTo(&Window, QPoint(0, 0)), widget.devicePixelRatioF());
    for (const QRect& box : DeviceRegion(widget, event)) {
      for (const QRect& band : Rows(box, BandRows)) {
        painter.Draw(band, shown.copy(band));
      }
    }
  }
  store->endPaint();
  return readable;
}

TLogicalPainting& PaintAtLogicalResolution(QWidget& window) {
  DrawStyleAtTargetRatio();
  if (TLogicalPainting* painting = TLogicalPainting::Of(window)) {
    return *painting;
  }
  return *new TLogicalPainting(window);
}

bool PaintsAtLogicalResolution(const QWidget& widget) {
  return widget.property(LogicalMark).toBool() && widget.devicePixelRatioF() != 1.0;
}
