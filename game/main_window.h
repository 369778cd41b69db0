// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "game/game_settings.h"
#include "maze/game_state.h"
#include "maze/maze_generator.h"
#include "ui/canvas.h"
#include "ui/retained_surface.h"

class QButtonGroup;
class QKeyEvent;
class QTimer;
class QToolButton;
class TAnnouncer;
class TAutoSizeLabel;

// How the main window reaches the program's other windows. The window layer below
// the main window must not know those windows, so start-up fills these in. Any left
// empty is treated as a window that does nothing: RunSettings then gives no settings.
struct TMainWindowLinks {
  // Shows the settings dialog modally; the settings when it was closed with OK.
  std::function<std::optional<TGameSettings>()> RunSettings;
  // Shows the wait panel with a message that is on screen when this returns.
  std::function<void(const QString& text)> ShowWait;
  std::function<void()> HideWait;
  // The highscores window: a finished game's result, or 0, 0, -1 for the table only.
  std::function<void(uint8_t dims, uint8_t size, int32_t seconds)> ShowScores;
  std::function<void()> ShowHelp;
  std::function<void()> ShowAbout;
};

// The main window: its fixed controls at their places, the clock timer and the
// handlers the game is played through. Its client area is 548 x 365 pixels and does
// not resize; the maze area right of the controls is painted by FormPaint.
//
// The speed buttons never take the focus, so every key reaches FormKeyDown, except
// Ctrl+H, Ctrl+A and Ctrl+S: the keys of "Help", "About" and "View highscores".
// A click on "Start !", "Help", "About" or "View highscores" returns before its
// handler runs: the handler, which opens a modal window, follows from the event loop.
class TFMain : public QWidget {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 548;
  static constexpr int ClientHeight = 365;

  explicit TFMain(QWidget* parent = nullptr);
  ~TFMain() override;

  TMainWindowLinks Links;

  // The clock of a game: a monotonic one, so that a change of the wall clock (daylight
  // saving time, a correction) neither adds to nor takes from the time played.
  // Tests put in a clock they drive; the game's default is steady_clock::now.
  using TClock = std::chrono::steady_clock;
  std::function<TClock::time_point()> Clock = [] { return TClock::now(); };
  // The seed of each new maze; tests put in a fixed one to know the maze they play.
  std::function<uint32_t()> SeedSource = SeedFromClock;

  // The game as it stands, to read: for a tool that plays through the window.
  const TGameState& State() const { return Game; }

  // The slice on the window's canvas: FullRedraw (MoveAxis >= 128, MoveSign 0), or a
  // move of the player's point along MoveAxis by MoveSign, drawn before CurPos changes.
  void DrawViews(uint8_t MoveAxis, int8_t MoveSign);

  // View selector. SelectView makes View (0..5) current, presses its button, redraws in
  // full and tells a screen reader the view and its open ways; it does nothing while that
  // view's button is hidden (before the first game, or a view the maze does not offer)
  // or for any other View.
  void SelectView(uint8_t View);
  // A view button's click: SelectView with the low byte of the sender's "Tag" property.
  void BDimClick();
  // Shows the buttons of the views MazeDims offers and hides the rest; the pressed
  // button stays as it is. Called at every game start, before the maze is made.
  void ApplyViewAvailability();

  // Handlers, named by control and event. FormShow runs once, at the first showing.
  void FormShow();
  void FormPaint();  // inside paintEvent: the full redraw of the slice
  void FormKeyDown(QKeyEvent* event);
  void BStartClick();
  void BHighscoresClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  // The clock's tick: shows the seconds elapsed and sleeps until the figure changes.
  void TimerTimer();

  // A move attempt along Axis (0..3) toward Sign (+1 or -1), as the arrow keys make
  // it. Does nothing outside a game, into a wall, or for any other Axis or Sign.
  // The move that reaches EndPos finishes the game and hands its time to ShowScores.
  void TryMove(uint8_t Axis, int8_t Sign);
  // "(X, Y) = (1, 3)": the letters and 1-based coordinates of the first MazeDims
  // axes of Pos. "() = ()" while MazeDims is 0.
  QString PosToText(const TMazePoint& Pos) const;

 protected:
  // The other windows, through Links; each does nothing when its link is empty.
  std::optional<TGameSettings> RunSettings();
  void ShowWait(const QString& text);
  void HideWait();
  void ShowScores(uint8_t dims, uint8_t size, int32_t seconds);
  void ShowHelp();
  void ShowAbout();

  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class TMainWindowProbe;  // the tests' seam into the game state

  // Fixed controls, owned by the window; each has its own name as objectName.
  TAutoSizeLabel* Label3;   // "2D Views:" heading over the view buttons
  TAutoSizeLabel* Label1;   // "Your position:"
  TAutoSizeLabel* LPos;     // the player's position, red
  TAutoSizeLabel* Label2;   // "Destination position"
  TAutoSizeLabel* LEndPos;  // the destination, lime
  TAutoSizeLabel* Label4;   // "Seconds:"
  TAutoSizeLabel* LTime;    // elapsed seconds, yellow
  QToolButton* BStart;
  QToolButton* SpeedButton2;  // "Help"
  QToolButton* BHighscores;
  QToolButton* SpeedButton1;  // "About"
  // The clock, stopped until a game starts. It sleeps until the next moment its figure
  // changes (NextFigureChange), so an idle game wakes once a second, not ten times.
  QTimer* Timer;
  // Tells a screen reader what each move, wall and view key did; shows nothing.
  TAnnouncer* Announcer;

  // The game: grid, positions, current view, whether moves are accepted. The game
  // logic is written as methods of this window over these fields.
  TGameState Game;

  // When the clock of the current (or last) game started.
  TClock::time_point StartTime{};

  // The retained picture of the client area. Drawing goes through Surface.Canvas()
  // from any handler; paintEvent copies the picture out after FormPaint redraws it.
  TRetainedSurface Surface{*this, StandardColor::Black};

  void CreateLabels();
  void CreateButtons();
  void CreateShortcuts();
  void CreateViewButtons();
  // Connects the button's click to the handler, run from the event loop just after.
  void OnClick(QToolButton* button, void (TFMain::*handler)());

  // The whole seconds since StartTime, at most TScoreEntry::MaxTime, into LTime.
  void ShowElapsedSeconds();
  // Sets Timer to fire when the figure on LTime next changes; stops it when it never will.
  void ArmClock();
  void FinishGame();
  // SelectView without the announcement; whether View was shown. A game start shows its
  // first view so: the screen reader then reads the whole description, as the window
  // takes the keyboard back from the settings dialog, and an announcement would cut it.
  bool ShowView(uint8_t View);
  // The accessible description of the window: the slice area in words. Follows every
  // change of CurPos or ViewIndex; left alone when the text stays the same.
  void UpdateSliceDescription();

  QButtonGroup* ViewButtons = nullptr;  // the six view buttons, at most one down
  // Whether LTime holds a reading of the current game's clock: false from a game's
  // start until its first tick, so that a finish before that tick does not take the
  // figure that a previous game (or no game) left there.
  bool ClockShown = false;
  // From the settings' acceptance until the new maze is drawn: the state is then
  // half made (new size, old positions and view), and a paint must not draw it.
  bool Preparing = false;

  bool FormShown = false;
};
