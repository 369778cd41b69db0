// SPDX-License-Identifier: MIT
#pragma once

// The rules of a game, without a window: the start from settings and a seed, moves and
// what they lead to, the views a maze offers, the clock and the finish with its time.
// A window forwards its keys here and draws what the answers report.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_clock.h"
#include "game/game_settings.h"
#include "maze/maze.h"

// What a move attempt came to.
enum class TMoveOutcome : uint8_t {
  Ignored,  // no game running, or no such axis or sign: nothing happened
  Wall,     // the way is walled: nothing happened
  Moved,    // the player stepped into the next cell
  Finished  // the step reached the destination: the game is over
};

struct TMoveResult {
  TMoveOutcome Outcome = TMoveOutcome::Ignored;
  TMazePoint From;  // the player's cell before the attempt
  TMazePoint To;    // the player's cell after it; From unless Moved or Finished
  // Finished only: the time recorded, the figure the clock shows now.
  int32_t Seconds = 0;
};

// The arrow keys: Left and Right run along the current view's first axis (drawn
// across), Down and Up along its second (drawn upward); Right and Up toward the larger
// coordinate.
enum class TArrow : uint8_t { Left, Up, Right, Down };

// A step along an axis (0..3) toward a sign (-1 or +1).
struct TAxisStep {
  uint8_t Axis;
  int8_t Sign;
  friend bool operator==(const TAxisStep&, const TAxisStep&) = default;
};

class TGame {
 public:
  // No maze yet (MazeDims 0), view 0, no game running, nothing on the clock.
  // Throws std::invalid_argument for an empty clock.
  explicit TGame(TClockSource clock);
  // A game on the maze given, in view, running or not (a fixture, or a game carried
  // over); when it is running, its clock starts now. Throws std::invalid_argument for an
  // empty clock or a game no one can be in: MazeDims other than 0 or 2..4, a size
  // outside 3..10 or beyond the arrays, CurPos or EndPos outside the maze, no view 0..5,
  // a view the maze does not offer, or a game running without a maze.
  TGame(TClockSource clock, const TMaze& maze, uint8_t view = 0, bool playing = false);

  // The maze, with the player's cell (CurPos) and the destination.
  const TMaze& Maze() const { return Grid; }
  // Whether a game is running: moves are accepted.
  bool Playing() const { return Running; }
  // The current view, 0..5: the plane through the player's cell that is shown.
  uint8_t ViewIndex() const { return View; }

  // Whether a game may start now: whenever none is running. A front end asks this
  // before it asks for the settings.
  bool CanStart() const { return !Running; }
  // A game starts in two halves, so that a front end can show the new maze before its
  // clock runs. NewMaze makes a maze of the settings from the seed (the same seed, the
  // same maze), puts the player on its start and selects view 0; the game is then not
  // running yet: moves are ignored, and the clock still shows the last game's figure.
  // NewMaze returns false and changes nothing while a game is running, and throws
  // std::out_of_range, changing nothing, unless settings.Dims is 2..4 and settings.Size
  // 3..10. Begin then runs the game and starts its clock; it returns false and changes
  // nothing unless a new maze is waiting for it.
  bool NewMaze(const TGameSettings& settings, uint32_t seed);
  bool Begin();

  // The step an arrow makes in view, and in the current view. Throws std::out_of_range
  // for a view other than 0..5.
  static TAxisStep ArrowStep(TArrow arrow, uint8_t view);
  TAxisStep ArrowStep(TArrow arrow) const { return ArrowStep(arrow, View); }
  // A move of the player along axis (0..3) toward sign (+1 or -1); ignored outside a
  // game and for any other axis or sign. The step that reaches EndPos ends the game
  // and stops the clock.
  TMoveResult TryMove(uint8_t axis, int8_t sign);

  // The arrows whose step the maze opens from the player's cell in the current view, in
  // the order Left, Right, Up, Down; none before the first game. Whether a game is
  // running does not matter: the ways are the maze's.
  std::vector<TArrow> OpenWays() const;

  // Ends the running game without a finish: moves are ignored from now on, the clock
  // stops with the figure it shows, the maze and the player's cell stay as they are,
  // and there is no time to record. A new game can then start. Returns false and
  // changes nothing when no game is running.
  bool GiveUp();

  // Whether a maze of mazeDims axes offers view (0..5): both of its axes are among the
  // maze's. Before the first game (mazeDims 0) none is offered.
  static bool ViewOffered(uint8_t view, uint8_t mazeDims);
  bool Offers(uint8_t view) const { return ViewOffered(view, Grid.MazeDims); }
  // Makes an offered view current, whether a game is running or not, and returns true:
  // the slice is then to be drawn anew, also when the view was already current. A view
  // the maze does not offer changes nothing and returns false.
  bool SelectView(uint8_t view);

  // A tick of the clock while a game is running: the figure to show. Outside a game
  // nothing changes and there is nothing new to show.
  std::optional<int32_t> Tick();
  // How long the clock's timer is to sleep from now before its next tick (see
  // ::SleepBeforeTick); none outside a game, where no tick shows anything, and once the
  // figure never changes again. Reads the clock during a game.
  std::optional<std::chrono::milliseconds> SleepBeforeTick() const;
  // The figure on show: see TGameClock::Shown.
  std::optional<int32_t> ShownSeconds() const { return Clock.Shown(); }
  TClock::time_point StartTime() const { return Clock.StartTime(); }

  // "(X, Y) = (1, 3)": the letters and the 1-based coordinates of the maze's axes;
  // "() = ()" before the first game.
  std::string PosToText(const TMazePoint& pos) const;

 private:
  bool InMaze(const TMazePoint& p) const;

  TMaze Grid;
  uint8_t View = 0;      // the current view; changed by NewMaze and SelectView only
  bool Running = false;  // a game is running
  TGameClock Clock;
  bool MazeWaiting = false;  // made by NewMaze, not begun yet
};
