// SPDX-License-Identifier: MIT
#include "windows/slice_description.h"

#include <QStringList>
#include <algorithm>

#include "game/game.h"

namespace {

QString Letter(uint8_t axis) { return QChar(AxisLetters[axis]); }

QString ArrowName(TArrow arrow) {
  switch (arrow) {
    case TArrow::Left:
      return QStringLiteral("Left");
    case TArrow::Right:
      return QStringLiteral("Right");
    case TArrow::Up:
      return QStringLiteral("Up");
    case TArrow::Down:
      break;
  }
  return QStringLiteral("Down");
}

// The arrow keys that lead somewhere, as the game lists them.
QString OpenWays(const TGame& game) {
  QStringList ways;
  for (const TArrow arrow : game.OpenWays()) ways << ArrowName(arrow);
  return ways.isEmpty() ? QStringLiteral("none") : ways.join(", ");
}

// "X 2, Y 1, Z 3": the player's cell as it is best spoken, 1-based like the labels.
QString SpokenPosition(const TMaze& maze) {
  QStringList parts;
  for (uint8_t axis = 0; axis < std::min<int>(maze.MazeDims, AxisCount); ++axis) {
    parts << QStringLiteral("%1 %2").arg(Letter(axis)).arg(maze.CurPos[axis] + 1);
  }
  return parts.join(", ");
}

}  // namespace

QString ViewAxesText(uint8_t view) {
  const auto [first, second] = ViewAxes[view];
  return QStringLiteral("%1 - %2").arg(Letter(first), Letter(second));
}

QString SliceDescription(const TGame& game, const QString& position, const QString& destination) {
  const TMaze& maze = game.Maze();
  if (maze.MazeDims == 0) {
    return QStringLiteral(
        "No maze yet. Enter starts a game. Keys: arrows move, F1 to F6 change the view, "
        "Ctrl+H help, Ctrl+A about, Ctrl+S highscores.");
  }
  const uint8_t view = game.ViewIndex();
  const auto [first, second] = ViewAxes[view];
  QString text =
      QStringLiteral(
          "Your position %1. Destination position %2. View %3: Left and Right move along %4, "
          "Up and Down along %5. Open ways: %6.")
          .arg(position, destination, ViewAxesText(view), Letter(first), Letter(second), OpenWays(game));
  if (SamePoint(maze.CurPos, maze.EndPos)) text += QStringLiteral(" Destination reached.");
  return text;
}

QString MoveAnnouncement(const TGame& game) {
  return QStringLiteral("%1. Open ways: %2.").arg(SpokenPosition(game.Maze()), OpenWays(game));
}

QString WallAnnouncement() { return QStringLiteral("Wall."); }

QString ViewAnnouncement(const TGame& game) {
  return QStringLiteral("View %1. Open ways: %2.").arg(ViewAxesText(game.ViewIndex()), OpenWays(game));
}

QString FinishAnnouncement(int32_t seconds) {
  return QStringLiteral("Destination reached in %1 %2.")
      .arg(seconds)
      .arg(seconds == 1 ? "second" : "seconds");
}

QString GiveUpAnnouncement() { return QStringLiteral("Game given up. Enter starts a new one."); }
