// SPDX-License-Identifier: MIT
#include "ui/canvas.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Far outside any window, and small enough that sums, widths and the line arithmetic below
// stay well inside 64 bits (and inside the fixed-point range of Qt's rasteriser).
constexpr int CoordinateLimit = 1 << 20;

int Clamped(int value) { return std::clamp(value, -CoordinateLimit, CoordinateLimit); }

// Text is measured against the same kind of device it is rendered on: a plain image.
const QPaintDevice& MeasuringDevice() {
  static const QImage probe(1, 1, QImage::Format_RGB32);
  return probe;
}

// Angle in degrees, counterclockwise on screen, of the ray from centre toward point.
double ScreenAngle(const QPointF& centre, const QPointF& point) {
  // The y difference is negated because y grows downward in the image: a point straight above the
  // centre gives 90, one straight below gives -90. Results run from -180 to 180, so Arc has to
  // unwrap the difference of two of them.
  return qRadiansToDegrees(std::atan2(-(point.y() - centre.y()), point.x() - centre.x()));
}

// Steps k in [0, n) whose major coordinate start + sign * k lies in [0, size).
std::pair<int64_t, int64_t> VisibleSteps(int64_t start, int64_t sign, int64_t size, int64_t n) {
  // Each bound solves 0 <= start + sign * k < size for k. Going left from 105 in a width of 100,
  // first is 6, the step that lands on 99. A line wholly outside yields end <= first, which
  // LineTo's loop takes as no steps.
  int64_t first = sign > 0 ? -start : start - size + 1;
  int64_t end = sign > 0 ? size - start : start + 1;
  return {std::max<int64_t>(first, 0), std::min(end, n)};
}

}  // namespace

// SetFont runs even for the default font, since it turns antialiasing off and fills DrawnFont,
// which all measuring and drawing of text relies on.
TCanvas::TCanvas(QImage& target) : Target(&target) { SetFont(QFont()); }

void TCanvas::SetChangeListener(TChangeListener listener) { Listener = std::move(listener); }

void TCanvas::SetPenColor(const QColor& color) { Pen = color; }
void TCanvas::SetBrushColor(const QColor& color) { Brush = color; }
void TCanvas::SetFontColor(const QColor& color) { TextColor = color; }

void TCanvas::SetFont(const QFont& font) {
  TextFont = font;
  // The opposite preference is cleared first, so the strategy never holds both flags at once.
  const auto strategy = (font.styleStrategy() & ~QFont::PreferAntialias) | QFont::NoAntialias;
  TextFont.setStyleStrategy(QFont::StyleStrategy(strategy));
  ChooseDrawnFont();
}

void TCanvas::SetFontStyle(bool bold, bool underline) {
  // The style is changed on TextFont, never on DrawnFont: under Overstrike the latter has lost its
  // bold flag and gained spacing, so building on it would add up from call to call.
  TextFont.setBold(bold);
  TextFont.setUnderline(underline);
  ChooseDrawnFont();
}

void TCanvas::ChooseDrawnFont() {
  DrawnFont = TextFont;
  const QFontInfo face(TextFont);
  // All three must hold: bold is asked for, the face Qt matched is lighter than DemiBold, and it
  // is not smoothly scalable.
  Overstrike = TextFont.bold() && QFontDatabase::weight(face.family(), face.styleName()) < QFont::DemiBold &&
               !QFontDatabase::isSmoothlyScalable(face.family(), face.styleName());
  if (!Overstrike) return;
  DrawnFont.setBold(false);
  // Only spacing given in pixels carries over: an absolute 2 becomes 3, while a percentage counts
  // as 0 and becomes 1.
  const bool absolute = TextFont.letterSpacingType() == QFont::AbsoluteSpacing;
  DrawnFont.setLetterSpacing(QFont::AbsoluteSpacing, (absolute ? TextFont.letterSpacing() : 0) + 1);
}

QRect TCanvas::VisiblePart(int left, int top, int right, int bottom) const {
  // Edges here are exclusive but QRect's corner constructor takes inclusive ones, hence the - 1
  // below.
  if (right <= left || bottom <= top) return QRect();
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & Target->rect();
}

void TCanvas::Changed(const QRect& rect) {
  if (Listener && !rect.isEmpty()) Listener(rect);
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
  const QRect visible = VisiblePart(Clamped(left), Clamped(top), Clamped(right), Clamped(bottom));
  if (visible.isEmpty()) return;
  // The temporary painter ends with this statement, before the listener is called.
  QPainter(Target).fillRect(visible, Brush);
  Changed(visible);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  left = Clamped(left), top = Clamped(top), right = Clamped(right), bottom = Clamped(bottom);
  const QRect visible = VisiblePart(left, top, right, bottom);
  if (visible.isEmpty()) return;
  // The box stays unclipped, so an edge beyond the image is not drawn along the image's border
  // instead. The brush goes first and the pen edges over it.
  const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
  QPainter painter(Target);
  painter.fillRect(box.adjusted(1, 1, -1, -1), Brush);
  painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), Pen);
  painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), Pen);
  painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), Pen);
  painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), Pen);
  Changed(visible);
}

void TCanvas::DrawEllipse(const QRect& box, const QRect& visible, const QPainterPath* wedge) {
  {
    QPainter painter(Target);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(visible);
    // Intersecting keeps the clip to visible in force; replacing it would let the outline leave
    // the rectangle reported to the listener.
    if (wedge) painter.setClipPath(*wedge, Qt::IntersectClip);
    painter.setPen(QPen(Pen, 1));
    painter.setBrush(wedge ? QBrush(Qt::NoBrush) : QBrush(Brush));
    // Qt's ellipse in QRect(x, y, w, h) covers w + 1 columns and h + 1 rows.
    painter.drawEllipse(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
  }
  Changed(visible);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  left = Clamped(left), top = Clamped(top), right = Clamped(right), bottom = Clamped(bottom);
  const QRect visible = VisiblePart(left, top, right, bottom);
  if (visible.isEmpty()) return;
  DrawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), visible, nullptr);
}

void TCanvas::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
  left = Clamped(left), top = Clamped(top), right = Clamped(right), bottom = Clamped(bottom);
  const QRect visible = VisiblePart(left, top, right, bottom);
  if (visible.isEmpty()) return;
  // Pixel (x, y) spans [x, x + 1) x [y, y + 1), so the centre of the box's pixels is the
  // midpoint of its edges; clipping samples pixel centres against the wedge.
  const QPointF centre((double(left) + right) / 2, (double(top) + bottom) / 2);
  const double start = ScreenAngle(centre, QPointF(Clamped(x3), Clamped(y3)));
  double span = ScreenAngle(centre, QPointF(Clamped(x4), Clamped(y4))) - start;
  // The sweep must be positive to run counterclockwise: from 170 to -170 the difference is -340,
  // which becomes 20. Equal rays give 0, which becomes the full 360.
  if (span <= 0) span += 360;
  const double reach = double(right - left) + double(bottom - top) + 2;  // beyond every corner
  QPainterPath wedge(centre);
  // The wedge is cut from a circle even when the box is not square, because arcTo's angles match
  // true screen angles only on a circle.
  wedge.arcTo(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach), start, span);
  wedge.closeSubpath();
  DrawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), visible, &wedge);
}

void TCanvas::MoveTo(int x, int y) { Current = QPoint(Clamped(x), Clamped(y)); }

void TCanvas::LineTo(int x, int y) {
  // Saved before MoveTo overwrites it; the current point moves even if no pixel is drawn.
  const QPoint from = Current;
  MoveTo(x, y);
  const int64_t dx = int64_t(Current.x()) - from.x();
  const int64_t dy = int64_t(Current.y()) - from.y();
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));  // one pixel per step, end left out
  // A zero-length line has no pixel to draw, and steps is a divisor below.
  if (steps == 0) return;
  const int64_t majorStart = xMajor ? from.x() : from.y();
  const int64_t minorStart = xMajor ? from.y() : from.x();
  const int64_t majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const int64_t minorSign = (xMajor ? dy : dx) >= 0 ? 1 : -1;
  const int64_t minorDelta = std::abs(xMajor ? dy : dx);
  const QRect bounds = Target->rect();
  const auto [first, end] =
      VisibleSteps(majorStart, majorSign, xMajor ? bounds.width() : bounds.height(), steps);
  QRect touched;
  QPainter painter;
  // From (0, 0) to (4, 2) this paints (0, 0), (1, 1), (2, 1) and (3, 2). Since k counts from the
  // true start, skipping hidden steps does not shift the visible pixels. Only the major axis is
  // trimmed beforehand, so the minor one is tested per pixel. The product reaches about 2^43,
  // hence 64 bits.
  for (int64_t k = first; k < end; ++k) {
    // Minor offset k * minorDelta / steps rounded to nearest (halves away from the start).
    const int64_t minor = minorStart + minorSign * ((2 * k * minorDelta + steps) / (2 * steps));
    const int64_t major = majorStart + majorSign * k;
    const QPoint pixel(int(xMajor ? major : minor), int(xMajor ? minor : major));
    if (!bounds.contains(pixel)) continue;
    // Opened at the first visible pixel, so a line that misses the image never starts a painter
    // and leaves touched empty, which Changed ignores.
    if (!painter.isActive()) painter.begin(Target);
    painter.fillRect(QRect(pixel, QSize(1, 1)), Pen);
    touched |= QRect(pixel, QSize(1, 1));
  }
  if (painter.isActive()) painter.end();
  Changed(touched);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  const QSize extent = TextExtent(text);
  if (text.isEmpty() || extent.isEmpty()) return;
  x = Clamped(x), y = Clamped(y);
  // Capping the extent keeps x plus width within 2^21, clear of int overflow for very long
  // strings.
  const QRect visible = VisiblePart(x, y, x + std::min(extent.width(), CoordinateLimit),
                                    y + std::min(extent.height(), CoordinateLimit));
  if (visible.isEmpty()) return;
  {
    QPainter painter(Target);
    painter.fillRect(visible, Brush);
    // Glyphs that overhang their advance are cut at the box, so the reported rectangle covers
    // every changed pixel.
    painter.setClipRect(visible);
    painter.setFont(DrawnFont);
    painter.setPen(TextColor);
    // drawText places the baseline, not the top, so the ascent is added to y.
    const QPoint baseline(x, y + QFontMetrics(DrawnFont, &MeasuringDevice()).ascent());
    painter.drawText(baseline, text);
    if (Overstrike) painter.drawText(baseline + QPoint(1, 0), text);
  }
  Changed(visible);
}

int TCanvas::TextWidth(const QString& text) const {
  // Measured with DrawnFont, so under Overstrike a string of five letters counts five extra
  // pixels, the room the second strike needs.
  return QFontMetrics(DrawnFont, &MeasuringDevice()).horizontalAdvance(text);
}

// The string plays no part: the height is the font's, even for empty text.
int TCanvas::TextHeight(const QString&) const { return QFontMetrics(DrawnFont, &MeasuringDevice()).height(); }

QSize TCanvas::TextExtent(const QString& text) const { return QSize(TextWidth(text), TextHeight(text)); }
