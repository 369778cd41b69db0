// SPDX-License-Identifier: MIT
#include "game/slice_description.h"

#include <QStringList>

#include "maze/game_state.h"

namespace {

// Turns the game state into text for a screen reader. SliceDescription picks the two axes of the
// current view, and OpenWays reads the cell byte at CurPos to name the arrow keys that lead on.
// The state is only read.
QString Letter(uint8_t axis) { return QChar(AxisLetters[axis]); }

// The arrow keys whose step the maze allows from CurPos in the current view, in the
// order Left, Right, Up, Down (Up toward the larger coordinate of the second axis).
QString OpenWays(const TGameState& game, uint8_t first, uint8_t second) {
  // Has to come before the read, because Cell asserts its bounds. While Extent is still 0, even
  // the point 0, 0, 0, 0 lies outside.
  if (!game.InArrays(game.CurPos)) return QStringLiteral("none");
  const uint8_t cell = game.Cell(game.CurPos);
  QStringList ways;
  if (HasBit(cell, DirCode(first, -1))) ways << QStringLiteral("Left");
  if (HasBit(cell, DirCode(first, +1))) ways << QStringLiteral("Right");
  if (HasBit(cell, DirCode(second, +1))) ways << QStringLiteral("Up");
  if (HasBit(cell, DirCode(second, -1))) ways << QStringLiteral("Down");
  return ways.isEmpty() ? QStringLiteral("none") : ways.join(", ");
}

}  // namespace

QString ViewAxesText(uint8_t View) {
  const auto [first, second] = ViewAxes[View];
  return QStringLiteral("%1 - %2").arg(Letter(first), Letter(second));
}

QString SliceDescription(const TGameState& Game, const QString& position, const QString& destination) {
  if (Game.MazeDims == 0) return QStringLiteral("No maze yet. Enter starts a game.");
  // An index of 6 or more would read past ViewAxes, so it falls back to view 0, X and Y.
  const uint8_t view = Game.ViewIndex < ViewAxes.size() ? Game.ViewIndex : 0;
  const auto [first, second] = ViewAxes[view];
  QString text = QStringLiteral(
                     "Your position %1. Destination position %2. View %3: Left and Right move along %4, "
                     "Up and Down along %5. Open ways: %6.")
                     .arg(position, destination, ViewAxesText(view), Letter(first), Letter(second),
                          OpenWays(Game, first, second));
  if (SamePoint(Game.CurPos, Game.EndPos)) text += QStringLiteral(" Destination reached.");
  return text;
}
