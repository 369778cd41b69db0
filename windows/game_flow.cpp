// SPDX-License-Identifier: MIT
// The game flow of the main window: the keys, clicks and ticks forwarded to the game,
// and what its answers show: the new maze behind the wait panel, the moves, the clock
// and the finish that hands the time to the highscores window.

#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <optional>

#include "ui/accessible_frame.h"
#include "ui/announcer.h"
#include "ui/auto_size_label.h"
#include "windows/give_up_box.h"
#include "windows/main_window.h"
#include "windows/slice_description.h"
#include "windows/slice_renderer.h"

void TFMain::FormShow() {
  CreateViewButtons();
  Game = TGame(Clock);  // no maze yet: the slice area stays black
  TellDescription(this);
}

// The clock starts only once the new maze is on the screen: generating it and drawing
// it are not the player's time.
void TFMain::BStartClick() {
  // Enter calls this too, and must not start a game while one is running.
  if (!Game.CanStart()) return;
  const std::optional<TGameSettings> settings = RunSettings();
  if (!settings) return;

  ApplyViewAvailability(settings->Dims);
  ShowWait(QStringLiteral("Generating..."));
  Game.NewMaze(*settings, SeedSource());
  LPos->setText(PosToText(Game.Maze().CurPos));
  LEndPos->setText(PosToText(Game.Maze().EndPos));
  HideWait();

  ShowView(0);
  TellDescription(this);
  BStart->setEnabled(false);
  BHighscores->setEnabled(false);
  Game.Begin();
  ArmClock();
}

// Modifiers are not looked at: Shift+Left moves as Left does, and a key held down
// repeats its action with every auto-repeated press.
void TFMain::FormKeyDown(QKeyEvent* event) {
  const int key = event->key();
  std::optional<TArrow> arrow;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      BStartClick();
      return;
    case Qt::Key_Escape:
      if (!Game.Playing()) break;
      EscapeDown();
      return;
    case Qt::Key_Left:
      arrow = TArrow::Left;
      break;
    case Qt::Key_Up:
      arrow = TArrow::Up;
      break;
    case Qt::Key_Right:
      arrow = TArrow::Right;
      break;
    case Qt::Key_Down:
      arrow = TArrow::Down;
      break;
    default:
      break;
  }
  if (arrow) {
    const TAxisStep step = Game.ArrowStep(*arrow);
    TryMove(step.Axis, step.Sign);
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F6) {
    SelectView(static_cast<uint8_t>(key - Qt::Key_F1));
  } else {
    event->ignore();
  }
}

// The clock runs on while the question is open: giving up is no pause.
void TFMain::EscapeDown() {
  if (AskGiveUp(this)) GiveUp();
}

void TFMain::GiveUp() {
  if (!Game.GiveUp()) return;
  Timer->stop();
  BStart->setEnabled(true);
  BHighscores->setEnabled(true);
  Announcer->Announce(GiveUpAnnouncement());
}

void TFMain::TryMove(uint8_t axis, int8_t sign) { ShowMove(Game.TryMove(axis, sign), {axis, sign}); }

void TFMain::ShowMove(const TMoveResult& move, TAxisStep step) {
  switch (move.Outcome) {
    case TMoveOutcome::Ignored:
      return;
    case TMoveOutcome::Wall:
      Announcer->Announce(WallAnnouncement());
      return;
    case TMoveOutcome::Moved:
    case TMoveOutcome::Finished:
      break;
  }
  // The game has moved the player already; the point is drawn leaving the cell it left.
  DrawStep(Surface.Canvas(), Game.Maze(), Game.ViewIndex(), move.From, step.Axis, step.Sign);
  LPos->setText(PosToText(move.To));
  if (move.Outcome == TMoveOutcome::Finished) {
    FinishGame(move.Seconds);
  } else {
    Announcer->Announce(MoveAnnouncement(Game));
  }
}

// The time recorded is the figure the player last saw; before the game's first tick
// the game read its clock once more for it, which goes on show now.
void TFMain::FinishGame(int32_t seconds) {
  Timer->stop();
  LTime->setText(QString::number(seconds));
  // A new record opens the highscores window, whose reading begins with the finish. Told
  // before it opens as well, the finish would come after that reading (Orca 48 takes a
  // window's coming before any announcement) and cut it short.
  if (!ShowScores(Game.Maze().MazeDims, Game.Maze().MazeSize, seconds)) {
    Announcer->Announce(FinishAnnouncement(seconds));
  }
  BStart->setEnabled(true);
  BHighscores->setEnabled(true);
}

void TFMain::TimerTimer() {
  if (const std::optional<int32_t> shown = Game.Tick()) LTime->setText(QString::number(*shown));
  ArmClock();
}

// The game says when its figure next changes; the timer sleeps until then.
void TFMain::ArmClock() {
  if (const std::optional<std::chrono::milliseconds> sleep = Game.SleepBeforeTick()) {
    Timer->start(*sleep);
  } else {
    Timer->stop();
  }
}

void TFMain::BHighscoresClick() { ShowScores(0, 0, -1); }

QString TFMain::PosToText(const TMazePoint& pos) const { return QString::fromStdString(Game.PosToText(pos)); }
