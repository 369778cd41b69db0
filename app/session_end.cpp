// SPDX-License-Identifier: MIT
#include "app/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "scores/file_lock.h"
#include "scores/score_store.h"
#include "ui/window_system.h"
#include "windows/highscores_window.h"

namespace {

// A logout's SIGTERM and SIGHUP, and Ctrl+C in the terminal the game was started from.
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// How long the thread that met the lost connection waits for the window's thread to
// save: the longest a save may wait for another game's lock, and time to write.
constexpr auto LostDisplaySaveLimit = TScoreFileLock::WaitLimit + std::chrono::seconds(5);

bool OnWindowThread() {
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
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

std::atomic<TSessionEnd*> TSessionEnd::Running{nullptr};

void TSessionEnd::DefaultEnd() { QCoreApplication::exit(0); }

// Everything the handlers use is in place before Running points here and the first
// handler is installed.
TSessionEnd::TSessionEnd(std::function<void()> endProgram)
    : EndProgram(std::move(endProgram)),
      Display(TDisplayConnection::OfRunningQt()),
      OnWaylandPlatform(OnWayland()) {
  const bool piped = pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
  if (piped) {
    Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TSessionEnd::SignalArrived);
  }
  // Taken back for a moment, so that ours has the handler to pass each message on to
  // before it gets the first one.
  PreviousMessageHandler = qInstallMessageHandler(nullptr);
  Running = this;
  static const bool exitHandlerRegistered [[maybe_unused]] = std::atexit(OnExit) == 0;
  qInstallMessageHandler(OnQtMessage);
  if (piped) SetHandler(OnSignal);
}

TSessionEnd::~TSessionEnd() {
  // Once a logout has begun, the program is ending as it asked: the signals a session
  // manager may send again until it sees the process go must not turn that end into
  // death by a signal.
  if (Notifier) SetHandler(Ending ? SIG_IGN : SIG_DFL);
  qInstallMessageHandler(PreviousMessageHandler);
  Running = nullptr;
  delete Notifier;
  if (SignalPipe[0] >= 0) close(SignalPipe[0]);
  if (SignalPipe[1] >= 0) close(SignalPipe[1]);
}

void TSessionEnd::WatchHighscores(std::function<TFHighscores*()> highscores) {
  HighscoresIfMade = std::move(highscores);
}

TFHighscores* TSessionEnd::Highscores() const { return HighscoresIfMade ? HighscoresIfMade() : nullptr; }

TSaveFailureChoice TSessionEnd::ReportSaveFailure(QWidget* window, const TScoreSaveError& error,
                                                  const TSaveFailureReport& ask) const {
  if (!Ending) return ask ? ask(window, error) : TSaveFailureChoice::Cancel;
  std::cerr << "vortell: " << error.what() << "\n";
  return TSaveFailureChoice::Cancel;
}

// Only async-signal-safe calls: a lock-free atomic load, write() to a non-blocking pipe,
// errno kept.
void TSessionEnd::OnSignal(int signal) {
  const int savedErrno = errno;
  if (const TSessionEnd* end = Running) {
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(end->SignalPipe[1], &byte, 1);
  }
  errno = savedErrno;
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

// Runs inside exit(), maybe after the window system is gone: plain data and the store only.
void TSessionEnd::OnExit() {
  if (TSessionEnd* end = Running) end->SaveUnsavedEntryOnce();
}

void TSessionEnd::SaveUnsavedEntryOnce() {
  if (EntrySaveTaken.exchange(true)) return;
  const TFHighscores* highscores = Highscores();
  const std::optional<TPendingScore> pending = highscores ? highscores->UnsavedEntry() : std::nullopt;
  if (!pending) return;
  try {
    SaveNewBest(pending->Dims, pending->Size, pending->Entry, pending->File, {}, *pending->Save);
  } catch (const TScoreSaveError& error) {
    std::cerr << "vortell: " << error.what() << "\n";
  }
}

void TSessionEnd::OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  TSessionEnd* end = Running;
  if (!end) return;
  if (end->PreviousMessageHandler) end->PreviousMessageHandler(type, context, message);
  if (end->DisplayLost(message)) end->EndForLostDisplay();
}

// Qt warns from whichever thread meets the broken connection first: the window's, or on
// Wayland its own event thread.
bool TSessionEnd::DisplayLost(const QString& message) const {
  if (Display.Known()) return Display.Broken();
  return OnWaylandPlatform && WarnsOfLostWaylandConnection(message);
}

// The window's thread saves (reading the window's fields from any other thread would
// race with it); another thread wakes it for that save and waits as long as a save may
// wait for another game's lock. Then the program ends with the status Qt gives a lost X11
// display, 1, before Qt's own end can cut the save short.
void TSessionEnd::EndForLostDisplay() {
  if (OnWindowThread()) {
    SaveUnsavedEntryOnce();
  } else {
    QMetaObject::invokeMethod(
        this,
        [this] {
          SaveUnsavedEntryOnce();
          LostDisplaySaveDone = true;
        },
        Qt::QueuedConnection);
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
