#pragma once

#include <memory>

class TFMain;
class TFParams;
class TFWait;

// The program's windows, created in start-up order and living until the program ends.
// FMain is the main window; the others are reached from it through TFMain::Links,
// which the constructor wires. Destroyed in reverse order.
class TWindows {
 public:
  TWindows();
  ~TWindows();
  TWindows(const TWindows&) = delete;
  TWindows& operator=(const TWindows&) = delete;

  std::unique_ptr<TFMain> FMain;
  std::unique_ptr<TFParams> FParams;
  std::unique_ptr<TFWait> FWait;
  // FHighscores (scores/highscores_window.h) and FHelp (app/help_dialog.h) follow
  // FWait here, in that order.

 private:
  void WireMainWindow();
};

// The program: sets up the application (title, font), creates the windows, shows
// the main window and runs the event loop until it is closed. Gives the exit code.
int RunApplication(int& argc, char** argv);
