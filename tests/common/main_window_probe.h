// SPDX-License-Identifier: MIT
#pragma once

// The tests' seam into the main window's game: the maze, the view and whether a game
// runs, to read; a game to put in by hand (a fixture maze, a position); the retained
// picture; and the clock's start. The only friend of TFMain; the program reaches none
// of this.

#include <cstdint>
#include <functional>
#include <utility>

#include "game/game.h"
#include "maze/maze.h"
#include "ui/retained_surface.h"
#include "windows/main_window.h"

class TMainWindowProbe {
 public:
  // The window's game becomes one on `maze`, in `view`, running or not, read through
  // the window's clock; a running one's clock starts now (TGame's constructor, which
  // also refuses a game no one can be in).
  static void SetGame(TFMain& window, const TMaze& maze, uint8_t view, bool playing) {
    window.Game = TGame(window.Clock, maze, view, playing);
  }
  static TRetainedSurface& Surface(TFMain& window) { return window.Surface; }
};

// The env of a main window under test: a clock it drives, and the seed of every maze.
inline TGameEnv TestEnv(TClockSource clock, std::function<uint32_t()> seed) {
  TGameEnv env;
  env.Clock = std::move(clock);
  env.SeedSource = std::move(seed);
  return env;
}

inline const TMaze& MazeOf(const TFMain& window) { return window.CurrentGame().Maze(); }
inline bool PlayingOf(const TFMain& window) { return window.CurrentGame().Playing(); }
inline uint8_t ViewIndexOf(const TFMain& window) { return window.CurrentGame().ViewIndex(); }
inline void SetGameOf(TFMain& window, const TMaze& maze, uint8_t view = 0, bool playing = false) {
  TMainWindowProbe::SetGame(window, maze, view, playing);
}
// The window's game with its maze changed by hand: the maze copied, changed, put back in
// the same view, running or not (a running game's clock then starts anew).
inline void ChangeGameOf(TFMain& window, const std::function<void(TMaze&)>& change) {
  TMaze maze = MazeOf(window);
  change(maze);
  SetGameOf(window, maze, ViewIndexOf(window), PlayingOf(window));
}
inline TRetainedSurface& SurfaceOf(TFMain& window) { return TMainWindowProbe::Surface(window); }
inline TClock::time_point StartTimeOf(const TFMain& window) { return window.CurrentGame().StartTime(); }
// A fixture maze put in as a running game and shown in `view` as a game start shows
// one: the buttons of its views, then the view selected and drawn. Its clock starts now.
inline void InstallRunningGame(TFMain& window, const TMaze& maze, uint8_t view) {
  SetGameOf(window, maze, 0, true);
  window.ApplyViewAvailability(maze.MazeDims);
  window.SelectView(view);
}
