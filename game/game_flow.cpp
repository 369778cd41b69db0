// SPDX-License-Identifier: MIT
// The game flow of the main window: starting a game, the keys, moves, the clock and
// the finish that hands the time to the highscores window.

#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <optional>

#include "game/game_clock.h"
#include "game/main_window.h"
#include "game/slice_description.h"
#include "game/slice_renderer.h"
#include "ui/announcer.h"
#include "ui/auto_size_label.h"

void TFMain::FormShow() {
  CreateViewButtons();
  Game.MazeDims = 0;  // no maze yet: the slice area stays black
  Game.Playing = false;
  UpdateSliceDescription();
}

void TFMain::BStartClick() {
  // Enter calls this too, and must not start a game while one is running.
  if (!BStart->isEnabled()) return;
  const std::optional<TGameSettings> settings = RunSettings();
  if (!settings) return;

  Preparing = true;
  Game.MazeDims = settings->Dims;
  Game.Resize(settings->Size);  // sets MazeSize
  ApplyViewAvailability();
  const TGeneratorArgs args = GeneratorArgs(Game.MazeDims, Game.MazeSize);

  ShowWait(QStringLiteral("Generating..."));
  GenerateMaze(Game, args.PathLen, args.MinCrossings, args.LineBudget, SeedSource());
  LPos->setText(PosToText(Game.CurPos));
  LEndPos->setText(PosToText(Game.EndPos));
  HideWait();
  Preparing = false;

  ShowView(0);
  Game.Playing = true;
  BStart->setEnabled(false);
  BHighscores->setEnabled(false);
  StartTime = Clock();
  ClockShown = false;
  ArmClock();
}

// Modifiers are not looked at: Shift+Left moves as Left does, and a key held down
// repeats its action with every auto-repeated press.
void TFMain::FormKeyDown(QKeyEvent* event) {
  const int key = event->key();
  const auto [first, second] = ViewAxes[Game.ViewIndex < ViewAxes.size() ? Game.ViewIndex : 0];
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      BStartClick();
      return;
    case Qt::Key_Left:
      TryMove(first, -1);
      return;
    case Qt::Key_Up:
      TryMove(second, +1);
      return;
    case Qt::Key_Right:
      TryMove(first, +1);
      return;
    case Qt::Key_Down:
      TryMove(second, -1);
      return;
    default:
      break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F6) {
    SelectView(static_cast<uint8_t>(key - Qt::Key_F1));
  } else {
    event->ignore();
  }
}

void TFMain::TryMove(uint8_t Axis, int8_t Sign) {
  if (!Game.Playing || Axis >= AxisCount || (Sign != 1 && Sign != -1)) return;
  // A passage never leads out of the grid, so an open bit is a valid step.
  if (!HasBit(Game.Cell(Game.CurPos), DirCode(Axis, Sign))) {
    Announcer->Announce(WallAnnouncement());
    return;
  }
  DrawViews(Axis, Sign);  // CurPos still holds the cell being left
  Game.CurPos[Axis] = static_cast<uint8_t>(Game.CurPos[Axis] + Sign);
  LPos->setText(PosToText(Game.CurPos));
  UpdateSliceDescription();
  if (SamePoint(Game.CurPos, Game.EndPos)) {
    FinishGame();
  } else {
    Announcer->Announce(MoveAnnouncement(Game));
  }
}

// The time recorded is the figure on LTime, the one the player last saw. Before the
// game's first tick that figure belongs to no game of its own, so the clock is read
// once more and shown first.
void TFMain::FinishGame() {
  Game.Playing = false;
  Timer->stop();
  if (!ClockShown) ShowElapsedSeconds();
  const int32_t seconds = LTime->text().toInt();
  Announcer->Announce(FinishAnnouncement(seconds));
  ShowScores(Game.MazeDims, Game.MazeSize, seconds);
  BStart->setEnabled(true);
  BHighscores->setEnabled(true);
}

void TFMain::TimerTimer() {
  ShowElapsedSeconds();
  ArmClock();
}

void TFMain::ShowElapsedSeconds() {
  LTime->setText(QString::number(SecondsShown(Clock() - StartTime)));
  ClockShown = true;
}

void TFMain::ArmClock() {
  using std::chrono::milliseconds;
  const TClock::duration elapsed = Clock() - StartTime;
  const std::optional<TClock::duration> next = NextFigureChange(elapsed);
  if (!next) {
    Timer->stop();
    return;
  }
  // Rounded up, and one millisecond more: Qt counts a timer from the current whole
  // millisecond, so it may fire up to one before the time asked, and a tick before the
  // change would find the old figure and have to aim again, waking twice. So the figure
  // changes within a millisecond after its moment, never before. A clock that a test
  // moved backwards may put the change far off: the tick then comes within a second
  // anyway and aims again.
  const milliseconds wait = std::chrono::ceil<milliseconds>(*next - elapsed);
  Timer->start(std::clamp(wait, milliseconds(1), milliseconds(std::chrono::seconds(1))) + milliseconds(1));
}

void TFMain::BHighscoresClick() { ShowScores(0, 0, -1); }

QString TFMain::PosToText(const TMazePoint& Pos) const {
  QStringList letters;
  QStringList numbers;
  for (int axis = 0; axis < std::min<int>(Game.MazeDims, AxisCount); ++axis) {
    letters << QChar(AxisLetters[axis]);
    numbers << QString::number(Pos[axis] + 1);
  }
  return QStringLiteral("(%1) = (%2)").arg(letters.join(", "), numbers.join(", "));
}
