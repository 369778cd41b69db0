// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

class TFMain;
class TFParams;
class TFWait;
class TFHighscores;
class TFHelp;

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
  std::unique_ptr<TFHighscores> FHighscores;
  std::unique_ptr<TFHelp> FHelp;

 private:
  void WireMainWindow();
  void ReturnToMain();
};

// The game's icon in every size that packaging/icons/png holds.
class QIcon;
QIcon ApplicationIcon();

// The program: sets up the application (title, font), creates the windows and the
// session-end handling, shows the main window and runs the event loop until it is
// closed. Gives the exit code. started, when given, runs once the main window is shown,
// just before the event loop: a test probe drives the real start-up's windows from there.
int RunApplication(int& argc, char** argv, const std::function<void(TWindows&)>& started = {});
