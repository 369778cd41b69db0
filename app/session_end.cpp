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
#include <cstdlib>
#include <iostream>
#include <thread>

#include "scores/file_lock.h"
#include "scores/score_store.h"
#include "windows/highscores_window.h"

namespace {

// A logout's SIGTERM and SIGHUP, and Ctrl+C in the terminal the game was started from.
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the signal handler to the event loop: [0] read, [1] write.
int SignalPipe[2] = {-1, -1};

// The window whose unsaved entry the exit handler saves; null when no TSessionEnd lives.
TFHighscores* ExitWatch = nullptr;

// Only async-signal-safe calls: write() to a non-blocking pipe, errno kept.
extern "C" void OnSessionSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
  errno = savedErrno;
}

// Runs inside exit(), after the window system is gone: plain data and the store only.
extern "C" void SaveUnsavedEntryAtExit() {
  if (!ExitWatch) return;
  const std::optional<TPendingScore> pending = ExitWatch->UnsavedEntry();
  ExitWatch = nullptr;
  if (!pending) return;
  try {
    SaveNewBest(pending->Dims, pending->Size, pending->Entry, pending->File);
  } catch (const TScoreSaveError& error) {
    std::cerr << "vortell: " << error.what() << "\n";
  }
}

QtMessageHandler PreviousMessageHandler = nullptr;

// Set once the window's thread has saved (or found nothing to save) for a lost display.
std::atomic<bool> LostDisplaySaveDone{false};

// How long Qt's Wayland event thread is held before its _exit(): the longest a save may
// wait for another game's lock, and time to write.
constexpr auto LostDisplaySaveLimit = TScoreFileLock::WaitLimit + std::chrono::seconds(5);

bool OnWindowThread() {
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void SaveForLostDisplay() {
  SaveUnsavedEntryAtExit();
  LostDisplaySaveDone = true;
}

// Qt 6.4's Wayland plugin has one way out when the connection to the compositor fails:
// it warns "The Wayland connection broke. Did the Wayland compositor die?" (or "The
// Wayland connection experienced a fatal error: ...") and calls _exit(1), from the
// window's thread or from its own event thread, whichever meets the error first. It
// offers no signal or callback before that, so no exit handler runs and this warning is
// the last word the program gets. The window's thread saves (reading the window's fields
// from any other thread would race with it). The event thread wakes the window's thread
// for that save and waits for it, as long as a save may wait for another game's lock,
// so that its _exit() does not cut the save short.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("The Wayland connection"))) {
    if (OnWindowThread()) {
      SaveForLostDisplay();
    } else if (QCoreApplication* application = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(application, SaveForLostDisplay, Qt::QueuedConnection);
      const auto deadline = std::chrono::steady_clock::now() + LostDisplaySaveLimit;
      while (!LostDisplaySaveDone && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }
  if (PreviousMessageHandler) PreviousMessageHandler(type, context, message);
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

TSessionEnd::TSessionEnd(TFHighscores& highscores, std::function<void()> endProgram)
    : Highscores(highscores),
      EndProgram(std::move(endProgram)),
      AskAfterFailure(highscores.ReportSaveFailure) {
  static const bool exitHandlerRegistered = std::atexit(SaveUnsavedEntryAtExit) == 0;
  if (exitHandlerRegistered) ExitWatch = &Highscores;
  // Once the session ends, nobody is left to answer a box: a failed save is told on
  // standard error, also one that was waiting for another game's lock when the signal came.
  Highscores.ReportSaveFailure = [this](const TScoreSaveError& error) {
    if (!Ending) return AskAfterFailure ? AskAfterFailure(error) : TSaveFailureChoice::Cancel;
    std::cerr << "vortell: " << error.what() << "\n";
    return TSaveFailureChoice::Cancel;
  };
  PreviousMessageHandler = qInstallMessageHandler(OnQtMessage);
  if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
  connect(Notifier, &QSocketNotifier::activated, this, &TSessionEnd::SignalArrived);
  SetHandler(OnSessionSignal);
}

TSessionEnd::~TSessionEnd() {
  Highscores.ReportSaveFailure = AskAfterFailure;
  ExitWatch = nullptr;
  qInstallMessageHandler(PreviousMessageHandler);
  if (!Notifier) return;
  SetHandler(SIG_DFL);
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
  if (Highscores.isVisible() && !Highscores.SavingOnClose()) Highscores.close();
  EndProgram();
}
