// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the slice pixel tests: the board's geometry for every maze size as the
// drawing rules state it, rendering a state on an image of the window's client size,
// and reading shapes back from pixels.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "maze/maze.h"
#include "ui/canvas.h"
#include "ui/canvas_test_support.h"
#include "ui/fonts.h"
#include "windows/slice_renderer.h"

namespace slice_test {

using canvas_test::BlackRgb;
using canvas_test::GrayRgb;
using canvas_test::LimeRgb;
using canvas_test::RedRgb;
using canvas_test::SilverRgb;
using canvas_test::WhiteRgb;
using canvas_test::YellowRgb;

inline const QSize ClientSize(548, 365);
// Everything the slice draws lies in here.
inline const QRect SliceArea(188, 8, 352, 352);

// Cell edge d, margin w, board corner (X0, Y0), board side N * d, point radius q,
// mouth radius t and eye offset e for a maze size N.
struct TBoardGeometry {
  int N, D, W, X0, Y0, Side, Q, T, E;

  QRect Board() const { return QRect(X0, Y0, Side, Side); }
  // The cell in column i (along the first axis) and row N - 1 - j.
  QRect Cell(int i, int j) const { return QRect(X0 + i * D, Y0 + (N - 1 - j) * D, D, D); }
  QPoint Centre(int i, int j) const { return Cell(i, j).topLeft() + QPoint(D / 2, D / 2); }
  QRect Point(int i, int j) const { return QRect(Centre(i, j) - QPoint(Q, Q), QSize(2 * Q, 2 * Q)); }
};

inline const TBoardGeometry Geometries[] = {
    {3, 64, 4, 268, 88, 192, 16, 10, 5}, {4, 64, 4, 236, 56, 256, 16, 10, 5},
    {5, 64, 4, 204, 24, 320, 16, 10, 5}, {6, 40, 3, 244, 64, 240, 10, 6, 3},
    {7, 40, 3, 224, 44, 280, 10, 6, 3},  {8, 40, 3, 204, 24, 320, 10, 6, 3},
    {9, 32, 2, 220, 40, 288, 8, 5, 2},   {10, 32, 2, 204, 24, 320, 8, 5, 2},
};

inline const TBoardGeometry& GeometryOf(int size) { return Geometries[size - 3]; }

inline QImage BlankClient(QRgb colour = BlackRgb) { return canvas_test::MakeImage(ClientSize, 1, colour); }

// Draws `game` in `view` on `image` as the window does, in the given font.
inline void Draw(QImage& image, const TMaze& game, uint8_t view, const QFont& font = GameFont()) {
  TCanvas canvas(image);
  canvas.SetFont(font);
  DrawViews(canvas, game, view);
}

// Draws on `image` the step of the player's point from CurPos along axis by sign.
inline void DrawStepFromCurPos(QImage& image, const TMaze& game, uint8_t view, uint8_t axis, int8_t sign) {
  TCanvas canvas(image);
  canvas.SetFont(GameFont());
  DrawStep(canvas, game, view, game.CurPos, axis, sign);
}

inline QImage Rendered(const TMaze& game, uint8_t view = 0, const QFont& font = GameFont()) {
  QImage image = BlankClient();
  Draw(image, game, view, font);
  return image;
}

inline int Count(const QImage& image, const QRect& area, QRgb colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += canvas_test::Is(image, x, y, colour);
  }
  return count;
}

// The smallest rectangle holding every pixel of the colour in the area; null when none.
inline QRect Bounds(const QImage& image, const QRect& area, QRgb colour) {
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (canvas_test::Is(image, x, y, colour)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The pixels where two images of the same size differ.
inline std::vector<QPoint> Differences(const QImage& a, const QImage& b) {
  std::vector<QPoint> points;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if ((a.pixel(x, y) | 0xff000000u) != (b.pixel(x, y) | 0xff000000u)) points.emplace_back(x, y);
    }
  }
  return points;
}

// A colour expected over a half-open run [From, To) of x (in a row) or y (in a column).
struct TRun {
  int From, To;
  QRgb Colour;
};

}  // namespace slice_test
