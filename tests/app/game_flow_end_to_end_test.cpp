// SPDX-License-Identifier: MIT
// Whole games through the program's own windows: the settings dialog, the wait panel,
// the main window driven by key events, and the highscores window writing "hs.dat".

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "app/startup.h"
#include "common/child.h"
#include "common/main_window_probe.h"
#include "common/wait_limit.h"
#include "scores/score_store.h"
#include "ui/auto_size_label.h"
#include "ui/spin_edit.h"
#include "windows/game_flow_test_support.h"
#include "windows/help_dialog.h"
#include "windows/highscores_window.h"
#include "windows/main_window.h"
#include "windows/params_dialog.h"
#include "windows/slice_test_support.h"
#include "windows/wait_panel.h"
#include "windows_fixture.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using route_test::ShortestRoute;
using route_test::TStep;

// Runs act once `window` is the active modal window, from inside its modal loop.
// A window that never comes up within the time limit leaves `opened` false.
class TWhenModal {
 public:
  TWhenModal(QWidget* window, std::function<void()> act, int limitMs = 5000)
      : Window(window), Act(std::move(act)), LimitMs(limitMs) {
    Poll.setInterval(10);
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      if (QApplication::activeModalWidget() == Window && Window->isVisible()) {
        Poll.stop();
        Opened = true;
        Act();
      } else if (++Polls * 10 > LimitMs) {
        Poll.stop();
      }
    });
    Poll.start();
  }

  bool Opened = false;

 private:
  QWidget* Window;
  std::function<void()> Act;
  int LimitMs;
  int Polls = 0;
  QTimer Poll;
};

class GameEndToEnd : public TWindowsTest {
 protected:
  void SetUp() override {
    TWindowsTest::SetUp();
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  }
  TFParams& Params() { return *Windows->FParams; }
  TFHighscores& Highscores() { return *Windows->FHighscores; }

  // Enter on the main window, then the settings dialog's "Ok" with the given values
  // (or the values it holds). Returns whether the dialog came up.
  bool StartByEnter(std::optional<TGameSettings> settings = std::nullopt) {
    TWhenModal dialog(&Params(), [&] {
      if (settings) {
        Child<TSpinEdit>(Params(), "EDims")->setValue(settings->Dims);
        Child<TSpinEdit>(Params(), "ESize")->setValue(settings->Size);
      }
      Child<QPushButton>(Params(), "Button1")->click();
    });
    QTest::keyClick(&Main(), Qt::Key_Return);
    return dialog.Opened;
  }

  // Waits (through the event loop, so the real timer ticks) until LTime shows `text`.
  bool ClockShows(const QString& text) {
    return QTest::qWaitFor([&] { return Child<TAutoSizeLabel>(Main(), "LTime")->text() == text; },
                           WaitLimitMs);
  }

  // Plays the shortest way with key events; just before the last step the driven clock
  // is set `seconds` (and a little) after the start and the timer shows it.
  void PlayTo(int seconds, int* viewSwitches = nullptr) {
    const std::vector<TStep> route = ShortestRoute(MazeOf(Main()));
    ASSERT_FALSE(route.empty()) << "the destination cannot be reached";
    const auto start = StartTimeOf(Main());
    route_test::PlayByKeys(
        Main(), route,
        [&] {
          Clock.Now = start + std::chrono::seconds(seconds) + 400ms;
          EXPECT_TRUE(ClockShows(QString::number(seconds)))
              << "the clock shows " << Child<TAutoSizeLabel>(Main(), "LTime")->text().toStdString();
        },
        viewSwitches);
  }
};

struct TEndToEndCase {
  uint8_t Dims, Size;
  uint32_t Seed;
};

class GameEndToEndPerAxes : public GameEndToEnd, public ::testing::WithParamInterface<TEndToEndCase> {};

TEST_P(GameEndToEndPerAxes, RouteByKeysReachesTheFaceAndANewBestIsStoredOnlyOnce) {
  const TEndToEndCase c = GetParam();
  Seed = c.Seed;
  ASSERT_TRUE(StartByEnter(TGameSettings{c.Dims, c.Size})) << "Enter did not open the settings";
  ASSERT_TRUE(PlayingOf(Main()));
  ASSERT_EQ(MazeOf(Main()).MazeDims, c.Dims);
  ASSERT_EQ(MazeOf(Main()).MazeSize, c.Size);

  // The new best: the highscores window takes the name from key events.
  bool typed = false;
  TWhenModal entry(&Highscores(), [&] {
    typed = Highscores().EntryPending();
    QTest::keyClicks(&Highscores(), "Ann");
    QTest::keyClick(&Highscores(), Qt::Key_Return);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !Child<QTimer>(Highscores(), "Timer")->isActive(); }, WaitLimitMs));
    Highscores().close();
  });
  int viewSwitches = 0;
  ASSERT_NO_FATAL_FAILURE(PlayTo(7, &viewSwitches));
  if (c.Dims > 2) {
    EXPECT_GT(viewSwitches, 0) << "the route never left the first view";
  }
  EXPECT_TRUE(entry.Opened) << "no highscores window for the first time of this setting";
  EXPECT_TRUE(typed);
  EXPECT_FALSE(PlayingOf(Main()));
  EXPECT_TRUE(Child<QToolButton>(Main(), "BStart")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(Main(), "BHighscores")->isEnabled());

  // The face in place of the destination, no player disc left.
  const QImage screen = Main().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const slice_test::TBoardGeometry& g = slice_test::GeometryOf(c.Size);
  const auto [first, second] = ViewAxes[ViewIndexOf(Main())];
  const TMazePoint end = MazeOf(Main()).EndPos;
  const QRect face = g.Point(end[first], end[second]);
  const QPoint centre = g.Centre(end[first], end[second]);
  EXPECT_EQ(screen.pixel(centre) | 0xff000000u, slice_test::YellowRgb) << "no face at the destination";
  EXPECT_GT(slice_test::Count(screen, face, slice_test::YellowRgb), 2 * g.Q * g.Q);
  EXPECT_GT(slice_test::Count(screen, face, slice_test::BlackRgb), 0) << "no outline or features";
  EXPECT_EQ(slice_test::Count(screen, g.Board(), slice_test::RedRgb), 0) << "a player disc is left";
  EXPECT_EQ(slice_test::Count(screen, g.Board(), slice_test::LimeRgb), 0) << "the destination disc is left";

  TScoreTable stored;
  ASSERT_TRUE(LoadScores(stored, "hs.dat")) << "no hs.dat";
  EXPECT_EQ(stored.At(c.Dims, c.Size), (TScoreEntry{7, "Ann"}));

  // A slower game of the same setting: no window, the buttons back at once.
  ASSERT_TRUE(StartByEnter()) << "Enter after a finish did not open the settings";
  ASSERT_EQ(MazeOf(Main()).MazeDims, c.Dims) << "the dialog lost its values";
  const auto closeHighscores = [&] { Highscores().close(); };
  TWhenModal noEntry(&Highscores(), closeHighscores, 1000);
  ASSERT_NO_FATAL_FAILURE(PlayTo(9));
  EXPECT_FALSE(PlayingOf(Main()));
  EXPECT_TRUE(Child<QToolButton>(Main(), "BStart")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(Main(), "BHighscores")->isEnabled());
  // The finish shows the highscores window modally and returns only once it has closed,
  // which only the watch does: a window that came up was seen by now.
  EXPECT_FALSE(noEntry.Opened) << "a slower time opened the highscores window";
  ASSERT_TRUE(LoadScores(stored, "hs.dat"));
  EXPECT_EQ(stored.At(c.Dims, c.Size), (TScoreEntry{7, "Ann"}));
}

INSTANTIATE_TEST_SUITE_P(Axes, GameEndToEndPerAxes,
                         ::testing::Values(TEndToEndCase{2, 8, 11}, TEndToEndCase{3, 5, 22},
                                           TEndToEndCase{4, 4, 33}),
                         [](const auto& info) { return std::to_string(info.param.Dims) + "Axes"; });

// Everything a look at the main window shows of a running game.
struct TRunningGame {
  TMazePoint CurPos, EndPos;
  int ViewIndex;
  bool Playing, StartEnabled, HighscoresEnabled, TimerActive;
  QString Pos, EndPosText;

  explicit TRunningGame(TFMain& w)
      : CurPos(MazeOf(w).CurPos),
        EndPos(MazeOf(w).EndPos),
        ViewIndex(ViewIndexOf(w)),
        Playing(PlayingOf(w)),
        StartEnabled(Child<QToolButton>(w, "BStart")->isEnabled()),
        HighscoresEnabled(Child<QToolButton>(w, "BHighscores")->isEnabled()),
        TimerActive(Child<QTimer>(w, "Timer")->isActive()),
        Pos(Child<TAutoSizeLabel>(w, "LPos")->text()),
        EndPosText(Child<TAutoSizeLabel>(w, "LEndPos")->text()) {}

  friend bool operator==(const TRunningGame&, const TRunningGame&) = default;
};

TEST_F(GameEndToEnd, HelpAndAboutDuringAGameLeaveItAsItWasWhileTheClockGoesOn) {
  Seed = 5;
  ASSERT_TRUE(StartByEnter(TGameSettings{3, 6}));
  QTest::keyClick(&Main(), Qt::Key_F2);
  const TRunningGame before(Main());
  const auto start = StartTimeOf(Main());

  bool helpTicked = false;
  TWhenModal help(Windows->FHelp.get(), [&] {
    Clock.Now = start + 4s;
    helpTicked = ClockShows("4");
    Windows->FHelp->findChild<QPushButton*>("Button1")->click();
  });
  route_test::ClickAndRunHandler(Child<QToolButton>(Main(), "SpeedButton2"));
  EXPECT_TRUE(help.Opened) << "Help did not open";
  EXPECT_TRUE(helpTicked) << "the clock stood still under the help dialog";
  EXPECT_TRUE(TRunningGame(Main()) == before) << "Help changed the game";

  bool aboutTicked = false;
  bool aboutOpened = false;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    aboutOpened = box != nullptr;
    Clock.Now = start + 9s;
    aboutTicked = ClockShows("9");
    if (box) box->button(QMessageBox::Ok)->click();
  });
  route_test::ClickAndRunHandler(Child<QToolButton>(Main(), "SpeedButton1"));
  EXPECT_TRUE(aboutOpened) << "About did not open";
  EXPECT_TRUE(aboutTicked) << "the clock stood still under the About message";
  EXPECT_TRUE(TRunningGame(Main()) == before) << "About changed the game";
  EXPECT_TRUE(ClockShows("9"));

  // The game goes on: the keys still reach it.
  const std::vector<TStep> route = ShortestRoute(MazeOf(Main()));
  ASSERT_FALSE(route.empty());
  EXPECT_TRUE(route_test::PlayByKeys(Main(), {route.front()}));
}

TEST_F(GameEndToEnd, ClosingTheSettingsDialogKeepsTheFinishedGame) {
  Seed = 8;
  ASSERT_TRUE(StartByEnter(TGameSettings{2, 5}));
  TWhenModal entry(&Highscores(), [&] { Highscores().close(); });
  ASSERT_NO_FATAL_FAILURE(PlayTo(3));
  ASSERT_FALSE(PlayingOf(Main()));
  const TRunningGame finished(Main());
  const QImage picture = SurfaceOf(Main()).Image();
  const QString time = Child<TAutoSizeLabel>(Main(), "LTime")->text();

  TWhenModal dialog(&Params(), [&] {
    Child<TSpinEdit>(Params(), "EDims")->setValue(4);
    Child<TSpinEdit>(Params(), "ESize")->setValue(10);
    Params().close();  // the close box
  });
  QTest::keyClick(&Main(), Qt::Key_Return);
  EXPECT_TRUE(dialog.Opened);
  EXPECT_TRUE(TRunningGame(Main()) == finished);
  EXPECT_EQ(MazeOf(Main()).MazeDims, 2);
  EXPECT_EQ(MazeOf(Main()).MazeSize, 5);
  EXPECT_EQ(Child<TAutoSizeLabel>(Main(), "LTime")->text(), time);
  EXPECT_TRUE(SurfaceOf(Main()).Image() == picture);
  EXPECT_FALSE(Windows->FWait->isVisible());
}

// Ctrl+Q in the name entry closes it as its close box does, so the name typed so far is
// saved, and then the main window as its close box does.
TEST_F(GameEndToEnd, CtrlQInTheNameEntrySavesTheNameTypedAndClosesTheMainWindow) {
  Seed = 12;
  ASSERT_TRUE(StartByEnter(TGameSettings{2, 4}));
  TWhenModal entry(&Highscores(), [&] {
    QTest::keyClicks(&Highscores(), "Bo");
    QTest::keyClick(&Highscores(), Qt::Key_Q, Qt::ControlModifier);
    if (Highscores().isVisible()) {
      ADD_FAILURE() << "Ctrl+Q left the name entry open";
      Highscores().close();
    }
  });
  PlayTo(5);
  EXPECT_TRUE(entry.Opened) << "no highscores window for the first time of this setting";
  EXPECT_FALSE(Highscores().isVisible());
  EXPECT_FALSE(Main().isVisible()) << "Ctrl+Q left the main window open";
  TScoreTable stored;
  ASSERT_TRUE(LoadScores(stored, "hs.dat")) << "no hs.dat";
  EXPECT_EQ(stored.At(2, 4), (TScoreEntry{5, "Bo"}));
}

// Ctrl+Q in the settings closes them as their close box does: no game starts.
TEST_F(GameEndToEnd, CtrlQInTheSettingsStartsNoGameAndClosesTheMainWindow) {
  TWhenModal dialog(&Params(), [&] {
    QTest::keyClick(Child<TSpinEdit>(Params(), "EDims"), Qt::Key_Q, Qt::ControlModifier);
    if (Params().isVisible()) {
      ADD_FAILURE() << "Ctrl+Q left the settings open";
      Params().close();
    }
  });
  QTest::keyClick(&Main(), Qt::Key_Return);
  EXPECT_TRUE(dialog.Opened);
  EXPECT_FALSE(Params().isVisible());
  EXPECT_FALSE(Main().isVisible()) << "Ctrl+Q left the main window open";
  EXPECT_EQ(MazeOf(Main()).MazeDims, 0) << "a game started";
  EXPECT_FALSE(Windows->FWait->isVisible());
}

}  // namespace
