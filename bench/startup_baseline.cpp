// SPDX-License-Identifier: MIT
// The fair baseline of the start-up benchmark: a minimal Qt program of our own with the
// game's main window as it first shows -- the same font, size, title, labels and buttons,
// made by the same helpers, and so the same first frame at ratio 1 -- and nothing else.
// Qt scales it the way Qt scales any program. Its arrow keys move a red point over the
// empty slice area and rewrite the position label, about what a move of the game changes.
// Prints the same "name value" lines as startup_game: first_frame_ms, rss_kib,
// pooled_threads and key_ms; with --idle, the wakes of four seconds in which a clock
// label changes once a second (the cheapest clock there is); with --frame FILE it writes
// its first frame to FILE and ends, as startup_game does.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <cstdio>
#include <cstring>

#include "bench/startup_measure.h"
#include "ui/canvas.h"
#include "ui/fonts.h"
#include "ui/widget_helpers.h"

namespace {

using namespace startup_bench;

constexpr int Moves = 60;
constexpr int IdleSeconds = 4;

class TBaselineWindow : public QWidget {
 public:
  TBaselineWindow() {
    setObjectName("Baseline");
    setWindowTitle("VORTELL");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(548, 365);
    SetColours(*this, StandardColor::White, StandardColor::Black);
    setFocusPolicy(Qt::StrongFocus);
    const TLabelStyle heading{StandardColor::White, StandardColor::Black, true};
    const QString empty = QStringLiteral("      ");
    MakeLabel(this, "Label3", "2D Views:", {8, 8}, heading);
    MakeLabel(this, "Label1", "Your position:", {8, 180}, heading);
    Position = MakeLabel(this, "LPos", empty, {8, 200}, {StandardColor::Red, StandardColor::Black});
    MakeLabel(this, "Label2", "Destination position", {8, 220}, heading);
    MakeLabel(this, "LEndPos", empty, {8, 240}, {StandardColor::Lime, StandardColor::Black});
    MakeLabel(this, "Label4", "Seconds:", {8, 260}, heading);
    Seconds = MakeLabel(this, "LTime", empty, {8, 280}, {StandardColor::Yellow, StandardColor::Black});
    const struct {
      const char* Text;
      QRect Place;
    } buttons[] = {{"Start !", {8, 308, 100, 22}},
                   {"Help", {116, 308, 65, 22}},
                   {"View highscores", {8, 336, 100, 22}},
                   {"About", {116, 336, 65, 22}}};
    for (const auto& b : buttons) {
      auto* button = new QToolButton(this);
      button->setText(b.Text);
      button->setFocusPolicy(Qt::NoFocus);
      button->setGeometry(b.Place);
    }
  }

  // A clock of its own that changes the seconds label once a second.
  void StartClock() {
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] {
      Seconds->setText(QString::number(++Elapsed));
      Seconds->adjustSize();
    });
    clock->start(1000);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0) {
      return QWidget::keyPressEvent(event);
    }
    update(PointBox());
    Column = (Column + step + 10) % 10;
    update(PointBox());
    Position->setText(QStringLiteral("(X, Y) = (%1, 1)").arg(Column + 1));
    Position->adjustSize();
  }

  void paintEvent(QPaintEvent*) override {
    if (Column < 0) {
      return;  // the first frame: the slice area empty, as the game's before a game
    }
    QPainter painter(this);
    painter.setPen(StandardColor::Red);
    painter.setBrush(StandardColor::Red);
    painter.drawEllipse(PointBox().adjusted(0, 0, -1, -1));
  }

 private:
  QRect PointBox() const { return QRect(212 + 32 * Column, 312, 16, 16); }

  QLabel* Position;
  QLabel* Seconds;
  int Column = -1;
  int Elapsed = 0;
};

void RunScript(TFrameWatch& watch, TBaselineWindow& window, bool idle, const char* framePath) {
  if (!MeasureOpening(watch, window, framePath)) return;
  if (idle) {
    window.StartClock();
    const TIdleWakes wakes = IdleWakes(watch, IdleSeconds);
    Print("loop_wakes_per_s", wakes.LoopWakesPerSecond);
    Print("switches_per_s", wakes.SwitchesPerSecond);
  } else {
    for (int move = 0; move < Moves; ++move) {
      const int frames = watch.Frames;
      const double sent = NowMs();
      QTest::keyClick(&window, Qt::Key_Right);
      if (ProcessUntil([&] { return watch.Frames > frames; }, 2000)) {
        Print("key_ms", watch.LastFrameEndMs - sent);
      }
    }
  }
  QApplication::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
  const char* framePath = argc > 2 && std::strcmp(argv[1], "--frame") == 0 ? argv[2] : nullptr;
  QApplication application(argc, argv);
  QApplication::setApplicationName("VORTELL");
  QApplication::setFont(WindowFont());  // the game's, at this screen's ratio
  TFrameWatch watch([](const QWidget& widget) { return widget.objectName() == "Baseline"; });
  TBaselineWindow window;
  watch.AfterFirstFrame = [&] { RunScript(watch, window, idle, framePath); };
  window.show();
  window.activateWindow();
  return QApplication::exec();
}
