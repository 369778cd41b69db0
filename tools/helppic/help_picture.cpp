// SPDX-License-Identifier: MIT
#include "tools/helppic/help_picture.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <array>
#include <cmath>

#include "ui/fonts.h"

namespace {

constexpr int PictureMazeSize = 3;

struct TCell {
  int X, Y, Z;
};

// The example maze's route from corner to corner, six moves, changing slice in every
// stack at least once.
constexpr std::array<TCell, 7> Route{
    {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {2, 1, 1}, {2, 1, 2}, {2, 2, 2}}};

// Ways off the route: dead ends and one loop, so the slices are not just the route.
constexpr std::array<TCell, 6> SideWays{{{0, 1, 0}, {0, 2, 0}, {2, 0, 0}, {1, 2, 1}, {0, 0, 1}, {2, 0, 2}}};

bool IsWay(int x, int y, int z) {
  for (const TCell& c : Route) {
    if (c.X == x && c.Y == y && c.Z == z) return true;
  }
  for (const TCell& c : SideWays) {
    if (c.X == x && c.Y == y && c.Z == z) return true;
  }
  return false;
}

// One stack drawn in an oblique view: each slice is a flat board whose first axis runs
// to the right and whose second runs up-right into the depth; the slices are stacked
// upward along the third axis.
struct TStack {
  int Across, Depth, Up;  // axis numbers 0 X, 1 Y, 2 Z
  QPointF Origin;         // screen point of the bottom slice's front-left corner
};

constexpr double CellWidth = 20;
constexpr double DepthStep = 9;  // both right and up per cell of depth
constexpr double SliceGap = 9;
constexpr double LevelStep = PictureMazeSize * DepthStep + SliceGap;

// a, b: position on the board in cells; s: slice number (fractions allowed).
QPointF Project(const TStack& stack, double a, double b, double s) {
  return stack.Origin + QPointF(a * CellWidth + b * DepthStep, -b * DepthStep - s * LevelStep);
}

QPointF CellCentre(const TStack& stack, const TCell& cell) {
  const std::array<int, 3> c{cell.X, cell.Y, cell.Z};
  return Project(stack, c[stack.Across] + 0.5, c[stack.Depth] + 0.5, c[stack.Up]);
}

void DrawBoards(QPainter& p, const TStack& stack) {
  p.setPen(Qt::black);
  for (int s = 0; s < PictureMazeSize; ++s) {
    for (int b = PictureMazeSize - 1; b >= 0; --b) {
      for (int a = 0; a < PictureMazeSize; ++a) {
        std::array<int, 3> c{};
        c[stack.Across] = a;
        c[stack.Depth] = b;
        c[stack.Up] = s;
        const QPolygonF square{{Project(stack, a, b, s), Project(stack, a + 1, b, s),
                                Project(stack, a + 1, b + 1, s), Project(stack, a, b + 1, s)}};
        p.setBrush(IsWay(c[0], c[1], c[2]) ? QColor(192, 192, 192) : QColor(128, 128, 128));
        p.drawPolygon(square);
      }
    }
  }
}

// A shaft from `from` to `to` with a filled head whose tip is at `to`.
void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width) {
  const QLineF line(from, to);
  const double length = line.length();
  if (length <= 0) return;
  const QPointF unit = (to - from) / length;
  const QPointF normal(-unit.y(), unit.x());
  constexpr double HeadLength = 6;
  constexpr double HeadHalfWidth = 3.5;
  const QPointF base = to - unit * HeadLength;
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(from, base);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF{{to, base + normal * HeadHalfWidth, base - normal * HeadHalfWidth}});
}

void DrawRoute(QPainter& p, const TStack& stack) {
  for (size_t i = 1; i < Route.size(); ++i) {
    DrawArrow(p, CellCentre(stack, Route[i - 1]), CellCentre(stack, Route[i]), Qt::red, 2);
  }
}

void DrawLabel(QPainter& p, QPointF centre, const QString& text) {
  const QRectF box(centre - QPointF(8, 8), QSizeF(16, 16));
  p.setPen(Qt::black);
  p.drawText(box, Qt::AlignCenter, text);
}

// The axes of the X-Y stack, drawn beside its bottom-left corner.
void DrawAxes(QPainter& p, const TStack& stack) {
  const QPointF corner = Project(stack, 0, 0, 0);
  const QPointF below(0, 6), left(-6, 0);
  const QPointF xTip = Project(stack, PictureMazeSize + 0.6, 0, 0) + below;
  DrawArrow(p, corner + below + left, xTip, Qt::black, 1);
  DrawLabel(p, xTip + QPointF(8, 0), "X");
  // Y runs beside the left edge, shifted off it at a right angle, and stops short so
  // neither the arrow nor its letter reaches the slice above.
  const QPointF offEdge(-5, -5);
  const QPointF yTip = Project(stack, 0, PictureMazeSize - 0.4, 0) + offEdge;
  DrawArrow(p, corner + offEdge, yTip, Qt::black, 1);
  DrawLabel(p, yTip + QPointF(-7, -3), "Y");
  const QPointF zTip = Project(stack, 0, 0, PictureMazeSize - 0.6) + left * 1.5;
  DrawArrow(p, corner + below + left * 1.5, zTip, Qt::black, 1);
  DrawLabel(p, zTip + QPointF(0, -8), "Z");
}

}  // namespace

QImage DrawHelpPicture() {
  QImage image(HelpPictureWidth, HelpPictureHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(GameFont());
  const TStack xz{0, 2, 1, {86, 104}};
  const TStack xy{0, 1, 2, {26, 218}};
  const TStack yz{1, 2, 0, {154, 218}};
  for (const TStack& stack : {xz, xy, yz}) {
    DrawBoards(p, stack);
    DrawRoute(p, stack);
  }
  DrawAxes(p, xy);
  return image;
}
