// SPDX-License-Identifier: MIT
#include "app/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/wayland_connection.h"
#include "scores/file_lock.h"
#include "scores/score_store.h"
#include "ui/window_system.h"
#include "windows/highscores_window.h"

namespace {

// A logout's SIGTERM and SIGHUP, and Ctrl+C in the terminal the game was started from.
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the signal handler to the event loop: [0] read, [1] write.
int SignalPipe[2] = {-1, -1};

// The session whose highscores window's unsaved entry the exit handler saves; null when
// no TSessionEnd lives.
const TSessionEnd* ExitWatch = nullptr;

// Only async-signal-safe calls: write() to a non-blocking pipe, errno kept.
extern "C" void OnSessionSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
  errno = savedErrno;
}

// Runs inside exit(), after the window system is gone: plain data and the store only.
extern "C" void SaveUnsavedEntryAtExit() {
  const TFHighscores* highscores = ExitWatch ? ExitWatch->Highscores() : nullptr;
  ExitWatch = nullptr;
  if (!highscores) return;
  const std::optional<TPendingScore> pending = highscores->UnsavedEntry();
  if (!pending) return;
  try {
    SaveNewBest(pending->Dims, pending->Size, pending->Entry, pending->File, {}, *pending->Save);
  } catch (const TScoreSaveError& error) {
    std::cerr << "vortell: " << error.what() << "\n";
  }
}

QtMessageHandler PreviousMessageHandler = nullptr;

// The running Qt's Wayland connection, where it hands it out; null otherwise.
std::atomic<wl_display*> WatchedConnection{nullptr};

// Set once the window's thread has saved (or found nothing to save) for a lost display.
std::atomic<bool> LostDisplaySaveDone{false};

// How long the thread that met the lost connection waits for the window's thread to
// save: the longest a save may wait for another game's lock, and time to write.
constexpr auto LostDisplaySaveLimit = TScoreFileLock::WaitLimit + std::chrono::seconds(5);

bool OnWindowThread() {
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void SaveForLostDisplay() {
  SaveUnsavedEntryAtExit();
  LostDisplaySaveDone = true;
}

// Qt's Wayland plugin ends the process at once, with no exit handler run, when its
// connection to the compositor fails, from the window's thread or from its own event
// thread, whichever meets the error first; it warns just before. Where Qt hands out the
// connection, libwayland says whether it has failed, whatever the warning's words. A Qt
// that does not (6.4) leaves its warning as the only sign: "The Wayland connection
// broke. Did the Wayland compositor die?" or "The Wayland connection experienced a
// fatal error: ...".
bool LostWaylandConnection(const QString& message) {
  if (wl_display* connection = WatchedConnection) return ConnectionFailed(connection);
  return OnWayland() && message.startsWith(QLatin1String("The Wayland connection"));
}

// The window's thread saves (reading the window's fields from any other thread would
// race with it); another thread wakes it for that save and waits as long as a save may
// wait for another game's lock. Then the program ends with the status Qt gives a lost X11
// display, 1, before Qt's own end can cut the save short.
[[noreturn]] void EndForLostDisplay() {
  if (OnWindowThread()) {
    SaveForLostDisplay();
  } else if (QCoreApplication* application = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(application, SaveForLostDisplay, Qt::QueuedConnection);
    const auto deadline = std::chrono::steady_clock::now() + LostDisplaySaveLimit;
    while (!LostDisplaySaveDone && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(1);
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (PreviousMessageHandler) PreviousMessageHandler(type, context, message);
  if (LostWaylandConnection(message)) EndForLostDisplay();
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Restarted, so that a signal never turns a write of the score file into a failure.
  action.sa_flags = SA_RESTART;
  for (int signal : EndingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void TSessionEnd::DefaultEnd() { QCoreApplication::exit(0); }

TSessionEnd::TSessionEnd(std::function<TFHighscores*()> highscores, std::function<void()> endProgram)
    : HighscoresIfMade(std::move(highscores)), EndProgram(std::move(endProgram)) {
  static const bool exitHandlerRegistered = std::atexit(SaveUnsavedEntryAtExit) == 0;
  if (exitHandlerRegistered) ExitWatch = this;
  WatchedConnection = QtWaylandConnection();
  PreviousMessageHandler = qInstallMessageHandler(OnQtMessage);
  if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
  connect(Notifier, &QSocketNotifier::activated, this, &TSessionEnd::SignalArrived);
  SetHandler(OnSessionSignal);
}

TSaveFailureChoice TSessionEnd::ReportSaveFailure(QWidget* window, const TScoreSaveError& error,
                                                  const TSaveFailureReport& ask) const {
  if (!Ending) return ask ? ask(window, error) : TSaveFailureChoice::Cancel;
  std::cerr << "vortell: " << error.what() << "\n";
  return TSaveFailureChoice::Cancel;
}

TSessionEnd::~TSessionEnd() {
  ExitWatch = nullptr;
  qInstallMessageHandler(PreviousMessageHandler);
  WatchedConnection = nullptr;
  if (!Notifier) return;
  // Once a logout has begun, the program is ending as it asked: the signals a session
  // manager may send again until it sees the process go must not turn that end into
  // death by a signal.
  SetHandler(Ending ? SIG_IGN : SIG_DFL);
  delete Notifier;
  close(SignalPipe[0]);
  close(SignalPipe[1]);
  SignalPipe[0] = SignalPipe[1] = -1;
}

void TSessionEnd::SignalArrived() {
  unsigned char bytes[16];
  while (read(SignalPipe[0], bytes, sizeof bytes) > 0) {
  }
  Ending = true;
  // Already saving: ending the event loops answers an error box with Cancel, and a save
  // waiting for another game's lock goes on waiting (without the event loop) until it has
  // the lock or gives up; either way the close then finishes.
  TFHighscores* highscores = Highscores();
  if (highscores && highscores->isVisible() && !highscores->SavingOnClose()) highscores->close();
  EndProgram();
}
