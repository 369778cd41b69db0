// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <utility>

class QIcon;
class QWidget;
class TFMain;
class TFParams;
class TFWait;
class TFHighscores;
class TFHelp;

// One of the program's other windows, made the first time it is asked for, as a child
// of the main window. Its one owner is that parent: Qt deletes it with the main window.
template <typename T>
class TWindowAtFirstUse {
 public:
  explicit TWindowAtFirstUse(std::function<T*()> make) : Make(std::move(make)) {}

  T* get() {
    if (!Window) {
      Window = Make();
    }
    return Window;
  }
  T& operator*() { return *get(); }
  T* operator->() { return get(); }
  // Whether it has been asked for yet.
  bool Made() const { return !Window.isNull(); }

 private:
  std::function<T*()> Make;
  QPointer<T> Window;
};

// The program's windows. FMain is the main window, made at once and owned here; the
// others are reached from it through TFMain::Links, which the constructor wires, and
// are made when first used: none of them shows before the game asks for it, and the
// help dialog's picture, say, need not be decoded before the main window is on screen.
class TWindows {
 public:
  TWindows();
  ~TWindows();
  TWindows(const TWindows&) = delete;
  TWindows& operator=(const TWindows&) = delete;

  std::unique_ptr<TFMain> FMain;
  TWindowAtFirstUse<TFParams> FParams;
  TWindowAtFirstUse<TFWait> FWait;
  TWindowAtFirstUse<TFHighscores> FHighscores;
  TWindowAtFirstUse<TFHelp> FHelp;

 private:
  // A window of type T belonging to the main window, which does not end the program
  // when it closes.
  template <typename T>
  T* MakeOther();
  void WireMainWindow();
  void ReturnToMain();
};

// The game's icon in every size that packaging/icons/png holds.
QIcon ApplicationIcon();

// The program: sets up the application (title, font), refuses whatever arguments Qt has
// not taken as its own (a usage error, status 2), creates the windows and the
// session-end handling, shows the main window and runs the event loop until it is
// closed. Gives the exit code. started, when given, runs once the main window is shown,
// just before the event loop: a test probe drives the real start-up's windows from there.
int RunApplication(int& argc, char** argv, const std::function<void(TWindows&)>& started = {});
