// SPDX-License-Identifier: MIT
#include "windows/slice_description.h"

#include <QStringList>
#include <algorithm>

#include "maze/game_state.h"

namespace {

QString Letter(uint8_t axis) { return QChar(AxisLetters[axis]); }

// The arrow keys whose step the maze allows from CurPos in the current view, in the
// order Left, Right, Up, Down (Up toward the larger coordinate of the second axis).
QString OpenWays(const TGameState& game, uint8_t first, uint8_t second) {
  if (!game.InArrays(game.CurPos)) return QStringLiteral("none");
  const uint8_t cell = game.Cell(game.CurPos);
  QStringList ways;
  if (HasBit(cell, DirCode(first, -1))) ways << QStringLiteral("Left");
  if (HasBit(cell, DirCode(first, +1))) ways << QStringLiteral("Right");
  if (HasBit(cell, DirCode(second, +1))) ways << QStringLiteral("Up");
  if (HasBit(cell, DirCode(second, -1))) ways << QStringLiteral("Down");
  return ways.isEmpty() ? QStringLiteral("none") : ways.join(", ");
}

uint8_t CurrentView(const TGameState& game) { return game.ViewIndex < ViewAxes.size() ? game.ViewIndex : 0; }

QString OpenWaysNow(const TGameState& game) {
  const auto [first, second] = ViewAxes[CurrentView(game)];
  return OpenWays(game, first, second);
}

// "X 2, Y 1, Z 3": the player's cell as it is best spoken, 1-based like the labels.
QString SpokenPosition(const TGameState& game) {
  QStringList parts;
  for (uint8_t axis = 0; axis < std::min<int>(game.MazeDims, AxisCount); ++axis) {
    parts << QStringLiteral("%1 %2").arg(Letter(axis)).arg(game.CurPos[axis] + 1);
  }
  return parts.join(", ");
}

}  // namespace

QString ViewAxesText(uint8_t view) {
  const auto [first, second] = ViewAxes[view];
  return QStringLiteral("%1 - %2").arg(Letter(first), Letter(second));
}

QString SliceDescription(const TGameState& game, const QString& position, const QString& destination) {
  if (game.MazeDims == 0) {
    return QStringLiteral(
        "No maze yet. Enter starts a game. Keys: arrows move, F1 to F6 change the view, "
        "Ctrl+H help, Ctrl+A about, Ctrl+S highscores.");
  }
  const uint8_t view = CurrentView(game);
  const auto [first, second] = ViewAxes[view];
  QString text = QStringLiteral(
                     "Your position %1. Destination position %2. View %3: Left and Right move along %4, "
                     "Up and Down along %5. Open ways: %6.")
                     .arg(position, destination, ViewAxesText(view), Letter(first), Letter(second),
                          OpenWays(game, first, second));
  if (SamePoint(game.CurPos, game.EndPos)) text += QStringLiteral(" Destination reached.");
  return text;
}

QString MoveAnnouncement(const TGameState& game) {
  return QStringLiteral("%1. Open ways: %2.").arg(SpokenPosition(game), OpenWaysNow(game));
}

QString WallAnnouncement() { return QStringLiteral("Wall."); }

QString ViewAnnouncement(const TGameState& game) {
  return QStringLiteral("View %1. Open ways: %2.").arg(ViewAxesText(CurrentView(game)), OpenWaysNow(game));
}

QString FinishAnnouncement(int32_t seconds) {
  return QStringLiteral("Destination reached in %1 %2.")
      .arg(seconds)
      .arg(seconds == 1 ? "second" : "seconds");
}

QString GiveUpAnnouncement() { return QStringLiteral("Game given up. Enter starts a new one."); }
