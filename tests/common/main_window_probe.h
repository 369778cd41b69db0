// SPDX-License-Identifier: MIT
#pragma once

// The tests' seam into the main window's game: the state it plays, to read, a state to
// put in by hand (a fixture maze, a position), the retained picture, and the clock's
// start. The only friend of TFMain; the program reaches none of this.

#include <functional>

#include "game/game.h"
#include "maze/game_state.h"
#include "ui/retained_surface.h"
#include "windows/main_window.h"

class TMainWindowProbe {
 public:
  static const TGameState& Game(const TFMain& window) { return window.Game.State(); }
  // The window's game becomes one in `state`, read through the window's clock; a
  // running one's clock starts now (TGame's state constructor, which also refuses a
  // state no game can be in).
  static void SetGame(TFMain& window, const TGameState& state) {
    window.Game = TGame([&window] { return window.Clock(); }, state);
  }
  static TRetainedSurface& Surface(TFMain& window) { return window.Surface; }
  static TClock::time_point StartTime(const TFMain& window) { return window.Game.StartTime(); }
};

inline const TGameState& GameOf(const TFMain& window) { return TMainWindowProbe::Game(window); }
inline void SetGameOf(TFMain& window, const TGameState& state) { TMainWindowProbe::SetGame(window, state); }
// The window's game with one thing changed by hand: its state copied, changed, put back
// (a running game's clock then starts anew).
inline void ChangeGameOf(TFMain& window, const std::function<void(TGameState&)>& change) {
  TGameState state = GameOf(window);
  change(state);
  SetGameOf(window, state);
}
inline TRetainedSurface& SurfaceOf(TFMain& window) { return TMainWindowProbe::Surface(window); }
inline TClock::time_point StartTimeOf(const TFMain& window) { return TMainWindowProbe::StartTime(window); }
// A fixture maze put in as a running game and shown in `view` as a game start shows
// one: the buttons of its views, then the view selected and drawn. Its clock starts now.
inline void InstallRunningGame(TFMain& window, TGameState state, uint8_t view) {
  state.Playing = true;
  SetGameOf(window, state);
  window.ApplyViewAvailability(state.MazeDims);
  window.SelectView(view);
}
