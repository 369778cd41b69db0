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

#include "scores/score_store.h"
#include "scores/window/highscores_window.h"

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGHUP};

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

bool OnWindowThread() {
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Qt's Wayland plugin ends the process with _exit() right after this warning when the
// compositor goes, so no exit handler runs: the warning is the last word the program
// gets, and it comes on the window's thread and on Qt's Wayland event thread, each
// followed by an _exit(). The window's thread saves (reading the window's fields from
// any other thread would race with it); the event thread waits a moment for that save,
// so that its _exit() does not cut it short.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("The Wayland connection"))) {
    if (OnWindowThread()) {
      SaveUnsavedEntryAtExit();
      LostDisplaySaveDone = true;
    } else {
      constexpr auto PollStep = std::chrono::milliseconds(5);
      for (int waited = 0; waited < 200 && !LostDisplaySaveDone; ++waited) {
        std::this_thread::sleep_for(PollStep);
      }
    }
  }
  if (PreviousMessageHandler) PreviousMessageHandler(type, context, message);
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Restarted, so that a signal never turns a write of the score file into a failure.
  action.sa_flags = SA_RESTART;
  for (int signal : EndingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void TSessionEnd::DefaultEnd() { QCoreApplication::exit(0); }

TSessionEnd::TSessionEnd(TFHighscores& highscores, std::function<void()> endProgram)
    : Highscores(highscores), EndProgram(std::move(endProgram)) {
  static const bool exitHandlerRegistered = std::atexit(SaveUnsavedEntryAtExit) == 0;
  if (exitHandlerRegistered) ExitWatch = &Highscores;
  PreviousMessageHandler = qInstallMessageHandler(OnQtMessage);
  if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
  connect(Notifier, &QSocketNotifier::activated, this, &TSessionEnd::SignalArrived);
  SetHandler(OnSessionSignal);
}

TSessionEnd::~TSessionEnd() {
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
  // Already saving (its error box up): ending the event loops answers the box with
  // Cancel, and the close then finishes.
  if (Highscores.isVisible() && !Highscores.SavingOnClose()) {
    const auto ask = Highscores.ReportSaveFailure;
    Highscores.ReportSaveFailure = [](const TScoreSaveError& error) {
      std::cerr << "vortell: " << error.what() << "\n";
      return TSaveFailureChoice::Cancel;
    };
    Highscores.close();
    Highscores.ReportSaveFailure = ask;
  }
  EndProgram();
}
