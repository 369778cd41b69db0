// SPDX-License-Identifier: MIT
// The start-up benchmark: the game (startup_game, the program's own start-up) against a
// minimal Qt program of our own with the same first frame (startup_baseline), run in
// turns on one private Xvfb at the scale factors 1, 2 and 1.5, each program a fresh
// process every time. Prints min / median / max of each figure, the ratios, the machine,
// and whether the goals hold:
// - first frame at 1x and at 2x at most 1.2 times the baseline's at the same scale;
// - an arrow key to the screen at 2x at most 1.3 times the game's 1x figure, at 1.5x at
//   most 1.5 times;
// - the help dialog's first opening at 2x at most 1.5 times its 1x figure;
// - resident memory at 2x at most 3 MiB above 1x;
// - no worker threads alive after the first frame;
// - an idle game wakes at most twice a second.
// Usage: startup_bench [ROUNDS]   (15 unless given; needs Xvfb)

#include <sys/utsname.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using TFigures = std::map<std::string, std::vector<double>>;  // figure name -> values

const char* const Scales[] = {"1", "2", "1.5"};
constexpr int IdleRounds = 3;
constexpr const char* IdleScales[] = {"1", "2"};

// A private X server, large enough for the main window at 2x, on a display it picks.
class TXServer {
 public:
  bool Start() {
    Server.setProgram("Xvfb");
    Server.setArguments({"-displayfd", "1", "-screen", "0", "2400x1600x24", "-nolisten", "tcp"});
    Server.start();
    if (!Server.waitForStarted(5000)) {
      return false;
    }
    for (int i = 0; i < 100 && Display.isEmpty(); ++i) {
      Server.waitForReadyRead(100);
      Display = QString::fromLatin1(Server.readAllStandardOutput()).trimmed();
    }
    return !Display.isEmpty();
  }
  ~TXServer() {
    Server.terminate();
    Server.waitForFinished(5000);
  }
  QString Name() const { return ":" + Display; }

 private:
  QProcess Server;
  QString Display;
};

// Runs one program once and adds the figures it printed.
bool RunOnce(const QString& program, const QStringList& arguments, const QString& display, const char* scale,
             const QString& scratch, TFigures& figures) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display);
  environment.insert("QT_SCALE_FACTOR", scale);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("XDG_RUNTIME_DIR", scratch + "/runtime");
  environment.remove("WAYLAND_DISPLAY");
  child.setProcessEnvironment(environment);
  child.setWorkingDirectory(scratch);  // the game's hs.dat goes there
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start(program, arguments);
  if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    std::fprintf(stderr, "startup_bench: %s %s at %s failed: %s\n", qPrintable(program),
                 qPrintable(arguments.join(' ')), scale, child.readAllStandardError().constData());
    return false;
  }
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    bool ok = false;
    const double value = parts.size() == 2 ? parts[1].toDouble(&ok) : 0;
    if (ok) {
      figures[parts[0].toStdString()].push_back(value);
    }
  }
  return true;
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The value below which `share` of the values lie (nearest rank).
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const size_t rank = size_t(std::ceil(share * double(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// "min / median / max", and the 95th percentile before the max where there are many values.
std::string Spread(const std::vector<double>& v, const char* format) {
  char text[128];
  const std::string f = std::string(format) + " / " + format + " / " + format;
  if (v.size() >= 40) {
    const std::string withTail = std::string(format) + " / " + format + " / " + format + " / " + format;
    std::snprintf(text, sizeof text, withTail.c_str(), Min(v), Median(v), Percentile(v, 0.95), Max(v));
  } else {
    std::snprintf(text, sizeof text, f.c_str(), Min(v), Median(v), Max(v));
  }
  return text;
}

std::string Machine() {
  std::string cpu = "unknown CPU";
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("model name", 0) == 0) {
      cpu = line.substr(line.find(':') + 2);
      break;
    }
  }
  utsname name{};
  uname(&name);
  return cpu + ", " + std::to_string(QThread::idealThreadCount()) + " threads, Linux " + name.release +
         ", Qt " + qVersion() + ", Xvfb 24-bit";
}

std::string Ratio(const std::vector<double>& game, const std::vector<double>& baseline) {
  if (game.empty() || baseline.empty() || Median(baseline) <= 0) {
    return "-";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", Median(game) / Median(baseline));
  return text;
}

// Every figure of every run: program at scale -> figure name -> values.
struct TResults {
  std::map<std::string, TFigures> Game, Baseline, GameIdle, BaselineIdle;
};

bool RunAll(int rounds, const QString& here, const QString& display, const QString& scratch,
            TResults& results) {
  const QString game = here + "/startup_game", baseline = here + "/startup_baseline";
  for (int round = 0; round < rounds; ++round) {
    for (const char* scale : Scales) {
      // In turns, and each round the other first, so that neither always meets a warmer cache.
      const bool gameFirst = round % 2 == 0;
      for (int turn = 0; turn < 2; ++turn) {
        const bool isGame = (turn == 0) == gameFirst;
        if (!RunOnce(isGame ? game : baseline, {}, display, scale, scratch,
                     isGame ? results.Game[scale] : results.Baseline[scale])) {
          return false;
        }
      }
    }
  }
  for (int round = 0; round < IdleRounds; ++round) {
    for (const char* scale : IdleScales) {
      if (!RunOnce(game, {"--idle"}, display, scale, scratch, results.GameIdle[scale]) ||
          !RunOnce(baseline, {"--idle"}, display, scale, scratch, results.BaselineIdle[scale])) {
        return false;
      }
    }
  }
  return true;
}

void PrintRow(const char* title, const char* scale, const std::vector<double>& game,
              const std::vector<double>& baseline, const char* format) {
  std::printf("%-30s %-5s %-32s %-32s %s\n", title, scale, Spread(game, format).c_str(),
              baseline.empty() ? "-" : Spread(baseline, format).c_str(), Ratio(game, baseline).c_str());
}

void PrintTable(int rounds, TResults& results) {
  std::printf("Start-up benchmark: %d rounds, game and baseline in turns, a new process each time\n", rounds);
  std::printf("Machine: %s\n", Machine().c_str());
  std::printf("min / median / max; for the keys min / median / p95 / max over every key press\n\n");
  std::printf("%-30s %-5s %-32s %-32s %s\n", "figure", "scale", "game", "baseline", "ratio");
  const struct {
    const char* Name;
    const char* Title;
    const char* Format;
  } rows[] = {{"first_frame_ms", "first frame, ms", "%.1f"},
              {"rss_kib", "resident memory, KiB", "%.0f"},
              {"pooled_threads", "worker threads, first frame", "%.0f"},
              {"pooled_threads_in_game", "worker threads, in a game", "%.0f"},
              {"key_ms", "arrow key to screen, ms", "%.2f"},
              {"view_ms", "F key to screen, ms", "%.2f"},
              {"enter_ms", "Enter to new maze, ms", "%.1f"},
              {"help_ms", "Help's first opening, ms", "%.1f"}};
  for (const auto& row : rows) {
    for (const char* scale : Scales) {
      PrintRow(row.Title, scale, results.Game[scale][row.Name], results.Baseline[scale][row.Name],
               row.Format);
    }
  }
  for (const char* scale : IdleScales) {
    PrintRow("idle: event loop wakes per s", scale, results.GameIdle[scale]["loop_wakes_per_s"],
             results.BaselineIdle[scale]["loop_wakes_per_s"], "%.2f");
    PrintRow("idle: thread switches per s", scale, results.GameIdle[scale]["switches_per_s"],
             results.BaselineIdle[scale]["switches_per_s"], "%.1f");
  }
  std::printf("(idle: a game nobody plays; the baseline shows a clock label that changes once a second)\n\n");
}

// Prints each goal with its figure; the number of goals not met.
int PrintGoals(TResults& results) {
  const auto median = [](std::map<std::string, TFigures>& at, const char* scale, const char* name) {
    return Median(at[scale][name]);
  };
  double threads = 0, wakes = 0;
  for (const char* scale : Scales) {
    threads = std::max(threads, Max(results.Game[scale]["pooled_threads"]));
  }
  for (const char* scale : IdleScales) {
    wakes = std::max(wakes, Max(results.GameIdle[scale]["loop_wakes_per_s"]));
  }
  const double key1 = median(results.Game, "1", "key_ms");
  const struct {
    const char* Goal;
    double Figure;
    double Limit;
  } goals[] = {
      {"first frame 1x / baseline 1x <= 1.2",
       median(results.Game, "1", "first_frame_ms") / median(results.Baseline, "1", "first_frame_ms"), 1.2},
      {"first frame 2x / baseline 2x <= 1.2",
       median(results.Game, "2", "first_frame_ms") / median(results.Baseline, "2", "first_frame_ms"), 1.2},
      {"key to screen 2x / 1x <= 1.3", median(results.Game, "2", "key_ms") / key1, 1.3},
      {"key to screen 1.5x / 1x <= 1.5", median(results.Game, "1.5", "key_ms") / key1, 1.5},
      {"help's first opening 2x / 1x <= 1.5",
       median(results.Game, "2", "help_ms") / median(results.Game, "1", "help_ms"), 1.5},
      {"memory 2x - 1x <= 3 MiB (MiB)",
       (median(results.Game, "2", "rss_kib") - median(results.Game, "1", "rss_kib")) / 1024, 3},
      {"worker threads after the first frame <= 0", threads, 0},
      {"idle game, event loop wakes per s <= 2", wakes, 2},
  };
  int missed = 0;
  for (const auto& goal : goals) {
    const bool met = goal.Figure <= goal.Limit;
    missed += !met;
    std::printf("goal %-44s %6.2f  %s\n", goal.Goal, goal.Figure, met ? "met" : "NOT MET");
  }
  std::printf(missed ? "%d goals not met\n" : "all goals met\n", missed);
  return missed;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  TXServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "startup_bench: no Xvfb could be started; skipped\n");
    return 0;
  }
  QTemporaryDir scratch;
  QDir(scratch.path()).mkpath("runtime");
  QFile::setPermissions(scratch.path() + "/runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  TResults results;
  if (!RunAll(rounds, QCoreApplication::applicationDirPath(), server.Name(), scratch.path(), results)) {
    return 1;
  }
  PrintTable(rounds, results);
  PrintGoals(results);
  return 0;
}
