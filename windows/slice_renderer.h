// SPDX-License-Identifier: MIT
#pragma once

// Draws the slice of the maze that the player sees: the plane through CurPos
// spanned by the two axes of the view, on the main window's client area.
// The renderer holds no state; the picture it leaves is the only record of it.

#include <array>
#include <cstdint>

#include "maze/maze_point.h"

class TCanvas;
class TMaze;

// Indexed by MazeSize, 3..10 (lower entries are unused): the edge of one cell in
// pixels, and the gray margin a cell keeps on a side where no passage opens.
// MazeSize * CellPixels never exceeds 320, the side of the square the board is
// centred in.
constexpr std::array<uint8_t, 11> CellPixels{0, 0, 0, 64, 64, 64, 40, 40, 40, 32, 32};
constexpr std::array<uint8_t, 11> CellInset{0, 0, 0, 4, 4, 4, 3, 3, 3, 2, 2};

// Redraws the whole slice area (188, 8)-(540, 360): arrows, axis letters in the
// canvas's font, board, destination when in the plane, player, and the finish face when
// CurPos equals EndPos. Draws nothing while maze.MazeDims is 0.
//
// Preconditions once MazeDims is not 0: MazeSize 3..10; CurPos and EndPos inside
// the grid; view a view whose axes are below MazeDims.
void DrawViews(TCanvas& canvas, const TMaze& maze, uint8_t view);

// One step of the player's point, for a step the game has already taken: the point
// leaves from, the cell it stood on, along moveAxis (0..3) by moveSign (+1 or -1),
// touching nothing but the two point discs; the finish face is drawn when the new cell
// is EndPos. Draws nothing while maze.MazeDims is 0. The same preconditions as
// DrawViews, with from in the place of CurPos; besides, the step is open in the maze and
// moveAxis is one of the view's two axes.
void DrawStep(TCanvas& canvas, const TMaze& maze, uint8_t view, const TMazePoint& from, uint8_t moveAxis,
              int8_t moveSign);
