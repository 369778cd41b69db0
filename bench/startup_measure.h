// SPDX-License-Identifier: MIT
#pragma once

// What the start-up benchmark's two programs (the game, and a minimal Qt program of our
// own with the same window) measure about themselves, the same way in both: the time
// from the process's start, memory and threads from /proc, and when a window's frame is
// on the screen. Each figure is printed as a line "name value" for the driver.

#include <QObject>
#include <functional>
#include <string>

class QEvent;
class QWidget;
class QWindow;

namespace startup_bench {

// Milliseconds on the boot clock, which the process's start time is counted on.
double NowMs();
// When this process started, on the same clock.
double ProcessStartMs();
// A field of /proc/self/status in kB ("VmRSS"), or -1.
long StatusKb(const std::string& key);
// Threads of Qt's global pool alive now ("Thread (pooled)"): workers the raster engine or
// the image code started and that wait to be reused.
int PooledThreads();
// Voluntary context switches so far, of every thread: a thread that sleeps and wakes
// adds one.
long VoluntarySwitches();

void Print(const char* name, double value);

// How long both programs let the event loop run after the first frame, and after a
// game's start, before they measure on.
constexpr int SettleMs = 300;

// Runs the event loop until done() or timeoutMs have passed; whether done() held. It
// polls without sleeping, so that the moment done() holds is seen at once.
bool ProcessUntil(const std::function<bool()>& done, int timeoutMs);
// Runs the event loop for ms, sleeping between events as the program does.
void RunFor(int ms);

// The times the main thread's event loop woke from sleeping, per second, over `seconds`
// whole seconds of the event loop running as the program runs it: from just after a
// frame of `watch`'s window (a clock's change, in an idle game) to half a second after
// the last change those seconds hold, so that the phase of a once-a-second clock cannot
// add or drop one. A wait that returned at once, because work was pending already, is
// not counted, nor the wake that ends the measurement.
// Beside them, the voluntary context switches of every thread over the same time.
struct TIdleWakes {
  double LoopWakesPerSecond = 0;
  double SwitchesPerSecond = 0;
};
class TFrameWatch;
TIdleWakes IdleWakes(TFrameWatch& watch, int seconds);

// Notes when the frames of one window reach the screen: the end of Qt's handling of each
// expose of the window and of each update request, which is where its backing store is
// flushed. Watches the whole application (the window may be made later); the window is
// the first top-level widget for which IsWatched gives true.
class TFrameWatch : public QObject {
 public:
  explicit TFrameWatch(std::function<bool(const QWidget&)> isWatched);

  // Called from the event loop just after the first frame.
  std::function<void()> AfterFirstFrame;
  int Frames = 0;  // exposes and update requests handled
  double LastFrameEndMs = -1;
  QWidget* Window = nullptr;  // once found

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsWindowEvent(QObject* watched, const QEvent& event);

  std::function<bool(const QWidget&)> IsWatched;
  bool Delivering = false;
};

// The opening both programs measure alike, just after `watch`'s first frame. With a
// framePath, saves the window's picture there and ends the program, status 0 when it
// was saved, and returns false. Otherwise lets the loop settle, prints the first
// frame's time since the process's start, the resident memory and Qt's pooled threads,
// and returns true.
bool MeasureOpening(TFrameWatch& watch, QWidget& window, const char* framePath);

}  // namespace startup_bench
