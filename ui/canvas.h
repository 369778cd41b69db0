// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QPainterPath;

// The window system's standard colours by their RGB values. Beware Qt's own names:
// Qt::gray is (160, 160, 164) and Qt::darkGray is this Gray.
namespace StandardColor {
inline const QColor Black{0, 0, 0};
inline const QColor White{255, 255, 255};
inline const QColor Gray{128, 128, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor Lime{0, 255, 0};
inline const QColor Red{255, 0, 0};
inline const QColor Yellow{255, 255, 0};
}  // namespace StandardColor

// A drawing surface in the manner of a classic window-system canvas, over a QImage.
//
// Coordinates are the image's pixels, origin at the top-left, y downward (the image has ratio 1:
// the game's pictures reach a scaled screen by picture_painting.h). The pixel rules:
// - a filled rectangle (L, T, R, B) covers L <= x < R, T <= y < B;
// - outlined rectangles and ellipses lie inside that same box (right and bottom edges excluded);
// - a line leaves out its end pixel, whatever its direction;
// - the pen is one pixel wide; nothing is antialiased, so every pixel has one of the set colours.
// A box with R <= L or B <= T is empty and draws nothing. Coordinates beyond +-2^20 are
// clamped to that bound, far outside any window, so arithmetic on them cannot overflow.
//
// Each operation paints at once (no painter stays open between calls), so the image may be
// read or shown between any two calls.
class TCanvas {
 public:
  // Told the logical bounding box of every change, clipped to the image.
  using TChangeListener = std::function<void(const QRect&)>;

  // target (of device pixel ratio 1) must outlive the canvas; it may be reassigned (resized) between calls.
  // The canvas starts with a black pen, a white brush, black text in the application's font, and the current
  // point at (0, 0).
  explicit TCanvas(QImage& target);

  void SetChangeListener(TChangeListener listener);

  void SetPenColor(const QColor& color);
  void SetBrushColor(const QColor& color);
  void SetFontColor(const QColor& color);
  QColor PenColor() const { return Pen; }
  QColor BrushColor() const { return Brush; }
  QColor FontColor() const { return TextColor; }

  // The font is drawn without antialiasing, whatever its style strategy says. Bold on a
  // bitmap face without a bold strike (the game's font) is not rendered by Qt, so it is
  // made here as a raster font's bold used to be: each glyph struck twice, one pixel apart,
  // and one more pixel of advance per character.
  void SetFont(const QFont& font);
  void SetFontStyle(bool bold, bool underline);
  const QFont& Font() const { return TextFont; }

  // Brush colour over L <= x < R, T <= y < B; no outline.
  void FillRect(int left, int top, int right, int bottom);
  // Pen outline on the box's outermost pixels (columns L and R-1, rows T and B-1), brush
  // inside. A box one pixel wide is a pen-coloured bar.
  void Rectangle(int left, int top, int right, int bottom);
  // The ellipse inscribed in the box: pen outline, brush inside.
  void Ellipse(int left, int top, int right, int bottom);
  // The part of Ellipse's outline for the same box that lies in the wedge swept
  // counterclockwise on screen from the ray toward (x3, y3) to the ray toward (x4, y4), both
  // rays starting at the box's centre. Equal rays give the whole outline. No brush.
  void Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);

  void MoveTo(int x, int y);
  // From the current point to (x, y), leaving out (x, y), which becomes the current point.
  void LineTo(int x, int y);
  QPoint PenPos() const { return Current; }

  // Text with its top-left corner at (x, y) in the font colour, on a box of the brush colour
  // TextWidth(text) wide and TextHeight(text) high; nothing is drawn outside that box (the
  // game font's underline lies on its last row). The current point stays.
  void TextOut(int x, int y, const QString& text);
  // QFontMetrics of the font as drawn: the whole string's advance, and the font's height.
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  QSize TextExtent(const QString& text) const;

 private:
  QRect VisiblePart(int left, int top, int right, int bottom) const;
  // The ellipse of box, clipped to visible; with a wedge, only the outline inside it and no brush.
  void DrawEllipse(const QRect& box, const QRect& visible, const QPainterPath* wedge);
  void Changed(const QRect& rect);
  void ChooseDrawnFont();

  QImage* Target;
  TChangeListener Listener;
  QColor Pen = Qt::black;
  QColor Brush = Qt::white;
  QColor TextColor = Qt::black;
  QFont TextFont;   // as set
  QFont DrawnFont;  // as rendered and measured
  bool Overstrike = false;
  QPoint Current;
};
