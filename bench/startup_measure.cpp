// SPDX-License-Identifier: MIT
#include "bench/startup_measure.h"

#include <time.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace startup_bench {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Field 22 of /proc/self/stat, in clock ticks since boot.
double ProcessStartMs() {
  std::ifstream stat("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {
  }
  return std::stod(field) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

namespace {

long StatusField(const std::filesystem::path& file, const std::string& key) {
  std::ifstream status(file);
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) {
      return std::stol(line.substr(key.size() + 1));
    }
  }
  return -1;
}

}  // namespace

long StatusKb(const std::string& key) { return StatusField("/proc/self/status", key); }

int PooledThreads() {
  int pooled = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    pooled += name == "Thread (pooled)";
  }
  return pooled;
}

long VoluntarySwitches() {
  long switches = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    switches += StatusField(task.path() / "status", "voluntary_ctxt_switches");
  }
  return switches;
}

void Print(const char* name, double value) {
  std::printf("%s %.3f\n", name, value);
  std::fflush(stdout);
}

bool ProcessUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return done();
}

void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

namespace {

constexpr double MinSleepMs = 0.5;

}  // namespace

TIdleWakes IdleWakes(TFrameWatch& watch, int seconds) {
  const int frames = watch.Frames;
  for (int waited = 0; watch.Frames == frames && waited < 2000; waited += 10) {
    RunFor(10);
  }
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  int wakes = 0;
  double blockedAt = -1;
  const auto block =
      QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] { blockedAt = NowMs(); });
  const auto wake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] {
    // A wait that returned at once (work was pending) is no wake: only one that slept.
    wakes += blockedAt >= 0 && NowMs() - blockedAt >= MinSleepMs;
    blockedAt = -1;
  });
  const long switches = VoluntarySwitches();
  const double from = NowMs();
  RunFor(seconds * 1000 + 500);
  const double elapsed = (NowMs() - from) / 1e3;
  QObject::disconnect(block);
  QObject::disconnect(wake);
  // The last wake is the one that ends the measurement.
  return {std::max(wakes - 1, 0) / double(seconds), double(VoluntarySwitches() - switches) / elapsed};
}

TFrameWatch::TFrameWatch(std::function<bool(const QWidget&)> isWatched) : IsWatched(std::move(isWatched)) {
  qApp->installEventFilter(this);
}

bool TFrameWatch::IsWindowEvent(QObject* watched, const QEvent& event) {
  if (event.type() != QEvent::Expose && event.type() != QEvent::UpdateRequest) {
    return false;
  }
  if (!Window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (IsWatched(*widget)) {
        Window = widget;
        break;
      }
    }
  }
  if (!Window) {
    return false;
  }
  return event.type() == QEvent::Expose ? watched == Window->windowHandle() : watched == Window;
}

// The event is delivered here, through every filter of its receiver, and the time taken
// once it has been handled; the delivery that brought it here then stops.
bool TFrameWatch::eventFilter(QObject* watched, QEvent* event) {
  if (Delivering || !IsWindowEvent(watched, *event)) {
    return false;
  }
  Delivering = true;
  QCoreApplication::sendEvent(watched, event);
  Delivering = false;
  LastFrameEndMs = NowMs();
  if (++Frames == 1 && AfterFirstFrame) {
    QTimer::singleShot(0, this, AfterFirstFrame);
  }
  return true;
}

bool MeasureOpening(TFrameWatch& watch, QWidget& window, const char* framePath) {
  if (framePath) {
    QApplication::exit(window.grab().save(QString::fromLocal8Bit(framePath)) ? 0 : 1);
    return false;
  }
  const double firstFrame = watch.LastFrameEndMs - ProcessStartMs();
  RunFor(SettleMs);
  Print("first_frame_ms", firstFrame);
  Print("rss_kib", double(StatusKb("VmRSS")));
  Print("pooled_threads", PooledThreads());
  return true;
}

}  // namespace startup_bench
