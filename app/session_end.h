// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>

#include "windows/highscores_window.h"
#include "windows/window_env.h"

class QSocketNotifier;

// The end of a desktop session, met as a player's own closing. SIGTERM and SIGHUP (what
// a logout sends) and SIGINT (Ctrl+C in a terminal) close the highscores window as its
// close box would, so an entry being typed is stored with the name so far and saved, and
// then end the event loop: the program ends with the status of any other closing, 0,
// however often the signal comes again until it has gone (later ones are ignored). A
// save that fails then is told on standard error, since nobody is left to answer a box.
// A signal while the close's save waits for another game's lock lets that save finish
// (or give up at the lock's limit) before the program ends.
//
// A lost display cannot be met that way: Qt ends the process itself when the connection
// breaks. Its X11 plugin calls exit() ("The X11 connection broke") from inside the event
// loop, with status 1, so an exit handler saves the entry the window was open for,
// through the toolkit-free store alone. Its Wayland plugin ends the process at once, no
// exit handler run, right after a warning; so on each message Qt gives, a message handler
// asks whether the Wayland connection has failed (libwayland says, where Qt hands the
// connection out; a Qt that does not leaves the warning's words as the only sign), saves
// the entry, waiting for another game's lock as long as a save may, and ends the program
// with status 1 itself, as on X11.
//
// The signal handler only writes the signal's number to a pipe; the event loop reads it.
// highscores gives the highscores window once the game has made it, and null before: an
// entry can be open only in a window that exists. One object at a time; it undoes all of
// it when it goes.
class TSessionEnd : public QObject {
 public:
  explicit TSessionEnd(std::function<TFHighscores*()> highscores,
                       std::function<void()> endProgram = DefaultEnd);
  ~TSessionEnd() override;
  TSessionEnd(const TSessionEnd&) = delete;
  TSessionEnd& operator=(const TSessionEnd&) = delete;

  // QCoreApplication::exit(0): leaves every event loop, the modal windows' too.
  static void DefaultEnd();

  // The report of a window's failed save: ask's answer (Cancel when ask is empty) until
  // the session ends; once it has, nobody is left to answer a box, so the error goes to
  // standard error and the save is given up. Also for a save that was waiting for
  // another game's lock when the signal came.
  TSaveFailureChoice ReportSaveFailure(QWidget* window, const TScoreSaveError& error,
                                       const TSaveFailureReport& ask) const;

  // The highscores window when it has been made.
  TFHighscores* Highscores() const { return HighscoresIfMade(); }

 private:
  void SignalArrived();

  std::function<TFHighscores*()> HighscoresIfMade;
  std::function<void()> EndProgram;
  bool Ending = false;  // a signal has come: the program is ending
  QSocketNotifier* Notifier = nullptr;
};
