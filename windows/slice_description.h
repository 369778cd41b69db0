// SPDX-License-Identifier: MIT
#pragma once

// What the canvas-drawn slice area tells a sighted player, as text for a screen
// reader: where the player and the destination are, which axes the current view
// shows, and which arrow keys lead somewhere from the player's cell.

#include <QString>
#include <cstdint>

class TGame;

// "X - Y": the letters of the view's two axes, the one drawn across first.
// Precondition: view < ViewAxes.size().
QString ViewAxesText(uint8_t view);

// The main window's accessible description. position and destination are the
// position texts the labels show. While the maze has no axis: "No maze yet...", with the
// keys of the game and of the buttons, which a screen reader reads when the window opens.
// Cheap (one cell read): it is rebuilt after every move and every view change.
QString SliceDescription(const TGame& game, const QString& position, const QString& destination);

// What a screen reader is told after a key, short, the news first: a player presses the
// next key before long speech ends.
// After a move that did not finish: "X 2, Y 1, Z 3. Open ways: Left, Up."
QString MoveAnnouncement(const TGame& game);
// After an arrow into a wall during a game: "Wall."
QString WallAnnouncement();
// After a view was selected: "View Y - Z. Open ways: Up."
QString ViewAnnouncement(const TGame& game);
// After the move that reached the destination: "Destination reached in 12 seconds."
QString FinishAnnouncement(int32_t seconds);
// After the player gave the game up: "Game given up. Enter starts a new one."
QString GiveUpAnnouncement();
