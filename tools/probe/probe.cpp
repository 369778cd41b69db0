// SPDX-License-Identifier: MIT
// Measures what a player feels, on the real windows: the time from process start to
// the main window's first frame on the screen, the resident memory during a game of four
// axes of size 10, and the time from an arrow key's event to the end of the frame that
// shows the move. Prints one JSON object. Run it under a real display (xvfb-run) for
// figures that include the window system; bench/startup_bench compares such figures
// with a baseline program's.

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "maze/maze_point.h"
#include "ui/fonts.h"
#include "windows/main_window.h"

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The process's start, in the same clock: field 22 of /proc/self/stat, in ticks since boot.
double ProcessStartMs() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {
  }
  return std::stod(field) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

long StatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

// Notes the end of every frame of the watched window: the end of Qt's handling of each
// expose and each update request, where the backing store is flushed. The filter lets
// the event through every other filter first, then takes the time.
class TPaintWatch : public QObject {
 public:
  explicit TPaintWatch(QWidget& window) : Window(window) { Window.installEventFilter(this); }
  double LastPaintEndMs = -1;
  int Paints = 0;

  // The window's platform window exists from its first showing on.
  void WatchWindowHandle() {
    if (Window.windowHandle()) Window.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool frame = (event->type() == QEvent::UpdateRequest && watched == &Window) ||
                       (event->type() == QEvent::Expose && watched == Window.windowHandle());
    if (!frame || Inside) return false;
    Inside = true;
    QCoreApplication::sendEvent(watched, event);
    Inside = false;
    LastPaintEndMs = NowMs();
    ++Paints;
    return true;
  }

 private:
  QWidget& Window;
  bool Inside = false;
};

// How long the probe waits for a paint before it takes the wait for a hang: minutes, so
// that a loaded machine never fails it.
constexpr int HangLimitMs = 300'000;

bool ProcessUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

struct TStep {
  int View;       // the view to be in, 0..5
  int Key;        // the arrow that moves along one of its axes
  TMazePoint To;  // the cell the arrow leads to
};

// A move the maze allows from the player's cell, avoiding the way back where it can,
// as a view that holds its axis (the current one if possible) and an arrow of that view.
std::optional<TStep> NextStep(const TFMain& window, uint8_t cameFrom) {
  const TMaze& game = window.CurrentGame().Maze();
  const uint8_t cell = game.Cell(game.CurPos);
  std::optional<uint8_t> chosen;
  for (uint8_t code = 0; code < 2 * game.MazeDims; ++code) {
    if (HasBit(cell, code) && (!chosen || code != cameFrom)) chosen = code;
  }
  if (!chosen) return std::nullopt;
  const uint8_t axis = DirAxis(*chosen);
  const bool up = DirSign(*chosen) > 0;
  TMazePoint to = game.CurPos;
  to[axis] = static_cast<uint8_t>(to[axis] + DirSign(*chosen));
  for (int offset = 0; offset < 6; ++offset) {
    const int view = (window.CurrentGame().ViewIndex() + offset) % 6;
    const auto [first, second] = ViewAxes[view];
    if (first >= game.MazeDims || second >= game.MazeDims) continue;
    if (first == axis) return TStep{view, up ? Qt::Key_Right : Qt::Key_Left, to};
    if (second == axis) return TStep{view, up ? Qt::Key_Up : Qt::Key_Down, to};
  }
  return std::nullopt;
}

void Press(QWidget& window, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&window, &press);
}

// The figure to `digits` decimals, as the measurement's resolution deserves.
double Rounded(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "probe: %s\n", why.c_str());
  return 1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const double processStart = ProcessStartMs();
  QApplication application(argc, argv);
  QApplication::setApplicationName("VORTELL");
  QApplication::setFont(WindowFont());
  // The walk's maze is the same in every run.
  TWindowEnv env;
  env.SeedSource = [] { return 20261222u; };
  TWindows windows(env);
  TFMain& main = *windows.FMain;
  TPaintWatch watch(main);
  main.winId();  // its platform window, watched from before the first expose
  watch.WatchWindowHandle();
  main.show();
  if (!ProcessUntil([&] { return watch.Paints > 0; }, HangLimitMs)) {
    return Fail("the main window was never painted");
  }
  const double firstPaint = watch.LastPaintEndMs - processStart;
  const long rssIdle = StatusKb("VmRSS");

  main.Links.RunSettings = [] { return std::optional<TGameSettings>(TGameSettings{4, 10}); };
  // A walk that happens to finish records nothing.
  main.Links.ShowScores = [](uint8_t, uint8_t, int32_t) { return false; };
  QElapsedTimer generation;
  generation.start();
  main.BStartClick();
  const double startMs = generation.nsecsElapsed() / 1e6;
  ProcessUntil([] { return false; }, 300);  // let the first view reach the screen
  const long rssGame = StatusKb("VmRSS");

  std::vector<double> latencies;
  uint8_t cameFrom = 0xFF;
  for (int move = 0; move < 200 && main.CurrentGame().Playing(); ++move) {
    const std::optional<TStep> step = NextStep(main, cameFrom);
    if (!step) break;
    if (step->View != main.CurrentGame().ViewIndex()) {
      Press(main, Qt::Key_F1 + step->View);  // not measured: a view change redraws in full
      if (main.CurrentGame().ViewIndex() != step->View) {
        return Fail("an F key did not switch to the view it names");
      }
      ProcessUntil([] { return false; }, 5);
    }
    const TMazePoint before = main.CurrentGame().Maze().CurPos;
    const int paintsBefore = watch.Paints;
    const double sent = NowMs();
    Press(main, step->Key);
    // The window handles a key at once: a player who is not on the planned cell now
    // never will be, and waiting for the frame would only wait for the clock's.
    if (!SamePoint(main.CurrentGame().Maze().CurPos, step->To)) {
      return Fail("an arrow did not move the player where the maze leads");
    }
    if (!ProcessUntil([&] { return watch.Paints > paintsBefore; }, HangLimitMs)) {
      return Fail("a move never reached the screen");
    }
    latencies.push_back(watch.LastPaintEndMs - sent);
    for (uint8_t axis = 0; axis < AxisCount; ++axis) {
      if (main.CurrentGame().Maze().CurPos[axis] != before[axis]) {
        cameFrom = DirCode(axis, main.CurrentGame().Maze().CurPos[axis] > before[axis] ? -1 : +1);
      }
    }
  }
  if (latencies.empty()) return Fail("no move was made");
  const nlohmann::ordered_json figures = {
      {"first_paint_ms", Rounded(firstPaint, 1)},
      {"rss_idle_kb", rssIdle},
      {"rss_game_4x10_kb", rssGame},
      {"peak_rss_kb", StatusKb("VmHWM")},
      {"start_4x10_ms", Rounded(startMs, 2)},
      {"moves", latencies.size()},
      {"key_to_paint_median_ms", Rounded(Median(latencies), 3)},
      {"key_to_paint_max_ms", Rounded(*std::max_element(latencies.begin(), latencies.end()), 3)},
  };
  std::printf("%s\n", figures.dump().c_str());
  return 0;
}
