// SPDX-License-Identifier: MIT
#include "windows/slice_renderer.h"

#include <QString>
#include <cassert>

#include "maze/maze.h"
#include "ui/canvas.h"

namespace {

// The board of one maze size: cells of D pixels, the first column's left edge at
// X0 and the top row's top edge at Y0, so the board is centred in the square
// (204, 24)-(524, 344) that the arrows frame.
struct TBoard {
  int N;
  int D;
  int W;
  int X0;
  int Y0;

  explicit TBoard(uint8_t size)
      : N(size), D(CellPixels[size]), W(CellInset[size]), X0(204 + Margin()), Y0(24 + Margin()) {}

  // N * D is even and at most 320, so the margin is exact and not negative.
  int Margin() const { return (320 - N * D) / 2; }

  // Top-left corner of the cell in column i (along axis A) and row N - 1 - j: axis B
  // grows upward, so j = 0 is the bottom row.
  int Left(int i) const { return X0 + i * D; }
  int Top(int j) const { return Y0 + (N - 1 - j) * D; }
};

struct TAxes {
  uint8_t A;  // drawn across, growing to the right
  uint8_t B;  // drawn upward
};

TAxes AxesOf(uint8_t view) {
  assert(view < ViewAxes.size());
  return {ViewAxes[view].first, ViewAxes[view].second};
}

// The disc of a point (player, destination, face) in the cell of p: a quarter of a
// cell from the centre each way.
void DrawPoint(TCanvas& canvas, const TBoard& board, const TAxes& axes, const TMazePoint& p) {
  const int half = board.D / 2, q = board.D / 4;
  const int cx = board.Left(p[axes.A]) + half, cy = board.Top(p[axes.B]) + half;
  canvas.Ellipse(cx - q, cy - q, cx + q, cy + q);
}

void DrawColouredPoint(TCanvas& canvas, const TBoard& board, const TAxes& axes, const TMazePoint& p,
                       const QColor& colour) {
  canvas.SetPenColor(colour);
  canvas.SetBrushColor(colour);
  DrawPoint(canvas, board, axes, p);
}

// A yellow disc outlined in black, with a smiling arc and two short eyes.
void DrawFace(TCanvas& canvas, const TBoard& board, const TAxes& axes, const TMazePoint& p) {
  canvas.SetPenColor(StandardColor::Black);
  canvas.SetBrushColor(StandardColor::Yellow);
  DrawPoint(canvas, board, axes, p);
  const int half = board.D / 2, t = board.D / 6, e = board.D / 12;
  const int cx = board.Left(p[axes.A]) + half, cy = board.Top(p[axes.B]) + half;
  // Counterclockwise on screen from lower left to lower right: through the lowest
  // point, each end about 35.5 degrees below the horizontal.
  canvas.Arc(cx - t, cy - t, cx + t, cy + t, cx - 140, cy + 100, cx + 140, cy + 100);
  canvas.MoveTo(cx - e - 1, cy - e);
  canvas.LineTo(cx - e + 1, cy - e);
  canvas.MoveTo(cx + e - 1, cy - e);
  canvas.LineTo(cx + e + 1, cy - e);
}

// The letter centred by its measured size in the 16 x 16 square at (left, top).
void DrawAxisLetter(TCanvas& canvas, uint8_t axis, int left, int top) {
  const QString letter = QString(QChar(AxisLetters[axis]));
  const QSize extent = canvas.TextExtent(letter);
  canvas.TextOut(left + (16 - extent.width()) / 2, top + (16 - extent.height()) / 2, letter);
}

// Two white arrows from the corner (196, 352): axis A to the right, axis B upward,
// each labelled beyond its tip, white on black.
void DrawAxes(TCanvas& canvas, const TAxes& axes) {
  canvas.SetBrushColor(StandardColor::Black);
  canvas.FillRect(188, 8, 540, 360);
  canvas.SetPenColor(StandardColor::White);
  canvas.SetFontColor(StandardColor::White);
  canvas.MoveTo(196, 352);
  canvas.LineTo(524, 352);
  canvas.LineTo(520, 356);
  canvas.MoveTo(524, 352);
  canvas.LineTo(520, 348);
  DrawAxisLetter(canvas, axes.A, 524, 344);
  canvas.MoveTo(196, 352);
  canvas.LineTo(196, 24);
  canvas.LineTo(192, 28);
  canvas.MoveTo(196, 24);
  canvas.LineTo(200, 28);
  DrawAxisLetter(canvas, axes.B, 188, 8);
}

// Silver where the cell is open: its interior when it has any passage at all, and
// a strip toward each in-view neighbour it opens to. What stays gray is the walls
// (2w wide between two open cells), the board's border and every cell's corners.
void DrawCell(TCanvas& canvas, const TBoard& board, const TAxes& axes, int i, int j, uint8_t cell) {
  const int l = board.Left(i), t = board.Top(j), d = board.D, w = board.W;
  canvas.SetBrushColor(StandardColor::Silver);
  if (cell != 0) canvas.FillRect(l + w, t + w, l + d - w, t + d - w);
  if (HasBit(cell, DirCode(axes.A, +1))) canvas.FillRect(l + d - w, t + w, l + d, t + d - w);
  if (HasBit(cell, DirCode(axes.A, -1))) canvas.FillRect(l, t + w, l + w, t + d - w);
  if (HasBit(cell, DirCode(axes.B, -1))) canvas.FillRect(l + w, t + d - w, l + d - w, t + d);
  if (HasBit(cell, DirCode(axes.B, +1))) canvas.FillRect(l + w, t, l + d - w, t + w);
}

void DrawBoard(TCanvas& canvas, const TMaze& maze, const TBoard& board, const TAxes& axes) {
  canvas.SetBrushColor(StandardColor::Gray);
  const int side = board.N * board.D;
  canvas.FillRect(board.X0, board.Y0, board.X0 + side, board.Y0 + side);
  TMazePoint p = maze.CurPos;  // the coordinates off the view stay the player's
  for (int i = 0; i < board.N; ++i) {
    for (int j = 0; j < board.N; ++j) {
      p[axes.A] = static_cast<uint8_t>(i);
      p[axes.B] = static_cast<uint8_t>(j);
      DrawCell(canvas, board, axes, i, j, maze.Cell(p));
      if (SamePoint(p, maze.EndPos)) DrawColouredPoint(canvas, board, axes, p, StandardColor::Lime);
    }
  }
}

}  // namespace

void DrawViews(TCanvas& canvas, const TMaze& maze, uint8_t view) {
  if (maze.MazeDims == 0) return;
  assert(maze.MazeSize >= MinMazeSize && maze.MazeSize <= MaxMazeSize);
  const TBoard board(maze.MazeSize);
  const TAxes axes = AxesOf(view);
  const TMazePoint& p = maze.CurPos;
  DrawAxes(canvas, axes);
  DrawBoard(canvas, maze, board, axes);
  DrawColouredPoint(canvas, board, axes, p, StandardColor::Red);
  if (SamePoint(p, maze.EndPos)) DrawFace(canvas, board, axes, p);
}

void DrawStep(TCanvas& canvas, const TMaze& maze, uint8_t view, const TMazePoint& from, uint8_t moveAxis,
              int8_t moveSign) {
  if (maze.MazeDims == 0) return;
  assert(maze.MazeSize >= MinMazeSize && maze.MazeSize <= MaxMazeSize);
  // The value names the axis of the step, and there are four.
  assert(moveAxis < 4);
  const TBoard board(maze.MazeSize);
  const TAxes axes = AxesOf(view);
  // The silver disc covers the red one exactly and stays inside the cell's
  // interior, so it restores the cell without touching a wall.
  DrawColouredPoint(canvas, board, axes, from, StandardColor::Silver);
  TMazePoint p = from;
  p[moveAxis] = static_cast<uint8_t>(p[moveAxis] + moveSign);
  DrawColouredPoint(canvas, board, axes, p, StandardColor::Red);
  if (SamePoint(p, maze.EndPos)) DrawFace(canvas, board, axes, p);
}
