// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

#include "app/display_connection.h"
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
// A lost display cannot be met that way: Qt ends the process itself when its connection
// breaks, from inside the event loop, right after a warning (through exit() on X11, at
// once on Wayland). So at each message Qt gives, the session end asks the display's own
// library whether Qt's connection has broken (TDisplayConnection; where Qt hands out no
// Wayland connection, the warning's words are the only sign); if so it saves the entry
// the highscores window is open for, through the toolkit-free store alone and waiting
// for another game's lock as long as a save may, and ends the program with status 1
// itself, before Qt's own end can cut the save short. An exit handler saves the entry as
// well should the program end through exit() with it unsaved: a Qt that ends without a
// warning. Either way the entry is saved once.
//
// One session end at a time. It owns all of this; the handlers the system calls (for a
// signal, at exit, for a message) reach it through one pointer that is set once it is
// built and cleared first when it goes, and the signal handler only writes the signal's
// number to a pipe, which the event loop reads. It sees no window until WatchHighscores.
class TSessionEnd : public QObject {
 public:
  explicit TSessionEnd(std::function<void()> endProgram = DefaultEnd);
  ~TSessionEnd() override;
  TSessionEnd(const TSessionEnd&) = delete;
  TSessionEnd& operator=(const TSessionEnd&) = delete;

  // QCoreApplication::exit(0): leaves every event loop, the modal windows' too.
  static void DefaultEnd();

  // From now on highscores gives the highscores window once the game has made it, and
  // null before: an entry can be open only in a window that exists. Empty: no window,
  // as before the first call. On the window's thread.
  void WatchHighscores(std::function<TFHighscores*()> highscores);

  // The report of a window's failed save: ask's answer (Cancel when ask is empty) until
  // the session ends; once it has, nobody is left to answer a box, so the error goes to
  // standard error and the save is given up. Also for a save that was waiting for
  // another game's lock when the signal came.
  TSaveFailureChoice ReportSaveFailure(QWidget* window, const TScoreSaveError& error,
                                       const TSaveFailureReport& ask) const;

  // The highscores window when it has been made and is watched; null otherwise.
  TFHighscores* Highscores() const;

 private:
  // What the system calls, reaching the running session end through Running.
  static void OnSignal(int signal);
  static void OnExit();
  static void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

  void SignalArrived();
  bool DisplayLost(const QString& message) const;
  // Saves the unsaved entry of the highscores window, if any, the first time it is
  // asked; on the window's thread (or in exit(), where no other thread runs the game).
  void SaveUnsavedEntryOnce();
  [[noreturn]] void EndForLostDisplay();

  static std::atomic<TSessionEnd*> Running;

  std::function<void()> EndProgram;
  std::function<TFHighscores*()> HighscoresIfMade;
  bool Ending = false;           // a signal has come: the program is ending
  int SignalPipe[2] = {-1, -1};  // [0] read by the event loop, [1] written by the signal handler
  QSocketNotifier* Notifier = nullptr;
  QtMessageHandler PreviousMessageHandler = nullptr;
  const TDisplayConnection Display;
  const bool OnWaylandPlatform;
  std::atomic<bool> EntrySaveTaken{false};       // the entry's save at the end has begun
  std::atomic<bool> LostDisplaySaveDone{false};  // the window's thread has saved for a lost display
};
