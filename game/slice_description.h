// SPDX-License-Identifier: MIT
#pragma once

// What the canvas-drawn slice area tells a sighted player, as text for a screen
// reader: where the player and the destination are, which axes the current view
// shows, and which arrow keys lead somewhere from the player's cell.

#include <QString>
#include <cstdint>

class TGameState;

// "X - Y": the letters of view View's two axes, the one drawn across first.
// Precondition: View < ViewAxes.size().
QString ViewAxesText(uint8_t View);

// The main window's accessible description. position and destination are the
// position texts the labels show. "No maze yet..." while Game.MazeDims is 0.
// Cheap (one cell read): it is rebuilt after every move and every view change.
QString SliceDescription(const TGameState& Game, const QString& position, const QString& destination);
