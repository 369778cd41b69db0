// SPDX-License-Identifier: MIT
// The game flow of the main window: starting a game, the keys, moves, the clock and
// the finish that hands the time to the highscores window.

#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>

#include "scores/score_table.h"
#include "ui/announcer.h"
#include "ui/auto_size_label.h"
#include "windows/main_window.h"
#include "windows/slice_description.h"
#include "windows/slice_renderer.h"

namespace {

// The most the clock shows, the most a score holds; a longer game counts as this many
// seconds.
constexpr int64_t MaxShownSeconds = TScoreEntry::MaxTime;

}  // namespace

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
  Timer->start();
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

void TFMain::TimerTimer() { ShowElapsedSeconds(); }

void TFMain::ShowElapsedSeconds() {
  using std::chrono::duration_cast;
  // Whole seconds first: their count is far from the ends of int64_t, so its
  // magnitude is safe to take whatever a driven clock returns.
  const int64_t elapsed = duration_cast<std::chrono::seconds>(Clock() - StartTime).count();
  const int64_t seconds = std::min(elapsed < 0 ? -elapsed : elapsed, MaxShownSeconds);
  LTime->setText(QString::number(seconds));
  ClockShown = true;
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
