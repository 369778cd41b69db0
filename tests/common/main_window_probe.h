// SPDX-License-Identifier: MIT
#pragma once

// The tests' seam into the main window's game: the state the game logic works on, to
// read and to set up situations by hand, the retained picture, and the clock's start.
// The only friend of TFMain; the program reaches none of this.

#include "game/main_window.h"
#include "maze/game_state.h"
#include "ui/retained_surface.h"

class TMainWindowProbe {
 public:
  static TGameState& Game(TFMain& window) { return window.Game; }
  static TRetainedSurface& Surface(TFMain& window) { return window.Surface; }
  static TFMain::TClock::time_point StartTime(const TFMain& window) { return window.StartTime; }
  static void SetStartTime(TFMain& window, TFMain::TClock::time_point start) { window.StartTime = start; }
};

inline TGameState& GameOf(TFMain& window) { return TMainWindowProbe::Game(window); }
inline TRetainedSurface& SurfaceOf(TFMain& window) { return TMainWindowProbe::Surface(window); }
inline TFMain::TClock::time_point StartTimeOf(const TFMain& window) {
  return TMainWindowProbe::StartTime(window);
}
