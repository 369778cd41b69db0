// SPDX-License-Identifier: MIT
// The main window as a game, with the other windows stood in for by the links: start,
// keys, moves, clock and finish.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/child.h"
#include "common/main_window_probe.h"
#include "common/maze_fixtures.h"
#include "common/maze_picture.h"
#include "common/maze_record.h"
#include "common/maze_route.h"
#include "common/wait_limit.h"
#include "maze/maze_generator.h"
#include "ui/auto_size_label.h"
#include "windows/game_flow_test_support.h"
#include "windows/main_window.h"
#include "windows/slice_test_support.h"

namespace {

using namespace std::chrono_literals;
using route_test::ShortestRoute;
using route_test::TStep;

const QString SixSpaces = "      ";

struct TScoresCall {
  int Dims;
  int Size;
  int32_t Seconds;
  friend bool operator==(const TScoresCall&, const TScoresCall&) = default;
};

void PrintTo(const TScoresCall& c, std::ostream* out) {
  *out << "ShowScores(" << c.Dims << ", " << c.Size << ", " << c.Seconds << ")";
}

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    Paints += event->type() == QEvent::Paint;
    return false;
  }
};

class GameFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Window.Links.RunSettings = [this]() -> std::optional<TGameSettings> {
      ++SettingsShown;
      return Settings;
    };
    Window.Links.ShowWait = [this](const QString& text) {
      Log.push_back("wait " + text.toStdString());
      if (DuringWait) DuringWait();
    };
    Window.Links.HideWait = [this] { Log.push_back("hide"); };
    Window.Links.ShowScores = [this](uint8_t dims, uint8_t size, int32_t seconds) {
      Scores.push_back({dims, size, seconds});
      if (DuringScores) DuringScores();
      return false;
    };
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }

  void TearDown() override {
    if (HasFailure()) std::cerr << "maze seed: " << Seed << "\n";
  }

  // Starts a game of the setting through the dialog's stand-in.
  void Start(uint8_t dims, uint8_t size) {
    Settings = TGameSettings{dims, size};
    Window.BStartClick();
    ASSERT_TRUE(PlayingOf(Window)) << "no game started";
    Settings.reset();
  }

  // Walks the shortest way to the destination with the arrow keys.
  void Finish(const std::function<void()>& beforeLast = nullptr) {
    const std::vector<TStep> route = ShortestRoute(MazeOf(Window));
    ASSERT_FALSE(route.empty()) << "the destination cannot be reached";
    ASSERT_TRUE(route_test::PlayByKeys(Window, route, beforeLast));
    ASSERT_FALSE(PlayingOf(Window)) << "the game did not finish at the destination";
  }

  // Puts a fixture maze into the window as a running game, drawn in `view`.
  void Install(const TMaze& state, uint8_t view) { InstallRunningGame(Window, state, view); }

  // Puts the player back on `pos` by hand, in the same game.
  void PlaceAt(const TMazePoint& pos) {
    ChangeGameOf(Window, [&](TMaze& state) { state.CurPos = pos; });
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&Window, key, modifiers);
  }

  bool ViewButtonShown(int view) {
    auto* button = Window.findChild<QToolButton*>(QString("BDim%1").arg(view));
    return button != nullptr && !button->isHidden();
  }

  TDrivenClock Clock;
  uint32_t Seed = 20240607;
  // Runs at every reading of the clock, when set.
  std::function<void()> OnClockRead;
  TFMain Window{TestEnv(
      [this] {
        if (OnClockRead) OnClockRead();
        return Clock.Now;
      },
      [this] { return Seed; })};
  std::optional<TGameSettings> Settings;  // what the dialog's stand-in returns
  int SettingsShown = 0;
  std::vector<std::string> Log;
  std::vector<TScoresCall> Scores;
  std::function<void()> DuringWait;
  std::function<void()> DuringScores;
};

const Qt::Key Arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};

TEST_F(GameFlow, BeforeTheFirstGameArrowsAndViewKeysDoNothingAndEnterOpensTheSettings) {
  EXPECT_EQ(MazeOf(Window).MazeDims, 0);
  EXPECT_FALSE(PlayingOf(Window));
  EXPECT_TRUE(Child<QToolButton>(Window, "BStart")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(Window, "BHighscores")->isEnabled());
  EXPECT_FALSE(Child<QTimer>(Window, "Timer")->isActive());
  for (int view = 0; view < 6; ++view) EXPECT_FALSE(ViewButtonShown(view)) << "view " << view;

  const TGameSnapshot before(Window);
  for (Qt::Key key : Arrows) Press(key);
  for (int f = 0; f < 6; ++f) Press(static_cast<Qt::Key>(Qt::Key_F1 + f));
  TGameSnapshot(Window).ExpectSame(before);
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LPos")->text(), SixSpaces);

  Press(Qt::Key_Return);
  EXPECT_EQ(SettingsShown, 1) << "Enter did not open the settings";
  Press(Qt::Key_Enter);
  EXPECT_EQ(SettingsShown, 2) << "keypad Enter did not open the settings";
  TGameSnapshot(Window).ExpectSame(before);
  EXPECT_TRUE(Log.empty()) << "a closed dialog must start nothing";
}

TEST_F(GameFlow, StartMakesTheMazeBehindTheWaitPanelAndStartsPlaying) {
  ASSERT_NO_FATAL_FAILURE(Start(3, 4));
  EXPECT_EQ(Log, (std::vector<std::string>{"wait Generating...", "hide"}));
  EXPECT_EQ(MazeOf(Window).MazeDims, 3);
  EXPECT_EQ(MazeOf(Window).MazeSize, 4);
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LPos")->text(), Window.PosToText(MazeOf(Window).CurPos));
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LEndPos")->text(), Window.PosToText(MazeOf(Window).EndPos));
  EXPECT_NE(MazeOf(Window).CurPos, MazeOf(Window).EndPos);
  EXPECT_EQ(ViewIndexOf(Window), 0);
  for (int view = 0; view < 6; ++view) EXPECT_EQ(ViewButtonShown(view), view < 3) << "view " << view;
  EXPECT_FALSE(Child<QToolButton>(Window, "BStart")->isEnabled());
  EXPECT_FALSE(Child<QToolButton>(Window, "BHighscores")->isEnabled());
  EXPECT_TRUE(Child<QTimer>(Window, "Timer")->isActive());
  EXPECT_EQ(StartTimeOf(Window), Clock.Now);
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LTime")->text(), SixSpaces)
      << "the clock shows nothing before its first tick";
}

// Making and drawing the maze is not the player's time: the clock is read for the start
// only once the new maze is on the window and the buttons are off.
TEST_F(GameFlow, ClockStartsOnlyOnceTheNewMazeIsDrawn) {
  struct TReading {
    bool MazeDrawn, StartEnabled;
  };
  std::vector<TReading> readings;
  OnClockRead = [&] {
    readings.push_back(
        {slice_test::Count(SurfaceOf(Window).Image(), slice_test::SliceArea, slice_test::RedRgb) > 0,
         Child<QToolButton>(Window, "BStart")->isEnabled()});
  };
  ASSERT_NO_FATAL_FAILURE(Start(2, 5));
  ASSERT_FALSE(readings.empty()) << "the start never read the clock";
  for (size_t i = 0; i < readings.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "reading " << i);
    EXPECT_TRUE(readings[i].MazeDrawn) << "the clock was read before the maze was drawn";
    EXPECT_FALSE(readings[i].StartEnabled) << "the clock was read before the buttons were disabled";
  }
}

TEST_F(GameFlow, EnterDuringAGameDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start(2, 6));
  const TGameSnapshot before(Window);
  Press(Qt::Key_Return);
  Press(Qt::Key_Enter);
  EXPECT_EQ(SettingsShown, 1);
  TGameSnapshot(Window).ExpectSame(before);
  EXPECT_TRUE(PlayingOf(Window));
}

TEST_F(GameFlow, FinishStopsTheGameAndEnablesTheButtonsOnlyAfterTheScores) {
  ASSERT_NO_FATAL_FAILURE(Start(3, 4));
  struct {
    bool Playing, Timer, Start, Highscores;
  } duringScores{};
  DuringScores = [&] {
    duringScores = {PlayingOf(Window), Child<QTimer>(Window, "Timer")->isActive(),
                    Child<QToolButton>(Window, "BStart")->isEnabled(),
                    Child<QToolButton>(Window, "BHighscores")->isEnabled()};
  };
  ASSERT_NO_FATAL_FAILURE(Finish());
  ASSERT_EQ(Scores.size(), 1u);
  EXPECT_EQ(Scores[0].Dims, 3);
  EXPECT_EQ(Scores[0].Size, 4);
  EXPECT_FALSE(duringScores.Playing);
  EXPECT_FALSE(duringScores.Timer) << "the clock must stop before the scores";
  EXPECT_FALSE(duringScores.Start) << "buttons enabled before the scores returned";
  EXPECT_FALSE(duringScores.Highscores);
  EXPECT_TRUE(Child<QToolButton>(Window, "BStart")->isEnabled());
  EXPECT_TRUE(Child<QToolButton>(Window, "BHighscores")->isEnabled());
  EXPECT_FALSE(Child<QTimer>(Window, "Timer")->isActive());
  EXPECT_EQ(MazeOf(Window).CurPos, MazeOf(Window).EndPos);
}

TEST_F(GameFlow, AfterAFinishArrowsDoNothingViewKeysSwitchAndEnterOpensTheSettings) {
  ASSERT_NO_FATAL_FAILURE(Start(3, 4));
  ASSERT_NO_FATAL_FAILURE(Finish());
  const TGameSnapshot finished(Window);
  for (Qt::Key key : Arrows) Press(key);
  TGameSnapshot(Window).ExpectSame(finished);

  Press(Qt::Key_F3);
  EXPECT_EQ(ViewIndexOf(Window), 2);
  Press(Qt::Key_F2);
  EXPECT_EQ(ViewIndexOf(Window), 1);
  Press(Qt::Key_F4);  // a view of the K axis, which this maze has not
  EXPECT_EQ(ViewIndexOf(Window), 1);
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LPos")->text(), finished.Pos);

  Press(Qt::Key_Return);
  EXPECT_EQ(SettingsShown, 2);
  EXPECT_EQ(Scores.size(), 1u);
}

TEST_F(GameFlow, ClosingTheSettingsWithoutOkKeepsMazeLabelsAndSettings) {
  ASSERT_NO_FATAL_FAILURE(Start(4, 3));
  Clock.Advance(5s);
  Window.TimerTimer();
  ASSERT_NO_FATAL_FAILURE(Finish());
  Press(Qt::Key_F6);
  const TGameSnapshot finished(Window);
  Settings.reset();  // the close box
  Press(Qt::Key_Return);
  EXPECT_EQ(SettingsShown, 2);
  TGameSnapshot(Window).ExpectSame(finished);
  EXPECT_EQ(Log.size(), 2u) << "the wait panel came up for a cancelled start";
  EXPECT_TRUE(Child<QToolButton>(Window, "BStart")->isEnabled());
  EXPECT_FALSE(Child<QTimer>(Window, "Timer")->isActive());
}

TEST_F(GameFlow, MoveIntoAWallNeitherRedrawsNorChangesThePosition) {
  Install(WalledStart(), 0);
  QApplication::processEvents();
  TPaintCounter paints(Window);
  const TGameSnapshot before(Window);
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down}) {
    Press(key);
    QApplication::processEvents();
  }
  EXPECT_EQ(paints.Paints, 0) << "a walled move repainted the window";
  TGameSnapshot(Window).ExpectSame(before);

  Press(Qt::Key_Right);  // the open way, to show that this test sees a move
  QApplication::processEvents();
  EXPECT_GT(paints.Paints, 0);
  EXPECT_EQ(MazeOf(Window).CurPos, P(2, 1));
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LPos")->text(), "(X, Y) = (3, 2)");
  EXPECT_FALSE(SurfaceOf(Window).Image() == before.Picture);
}

// Every arrow key, with and without modifiers, from a cell of a 4-axis maze open in all
// eight directions, in view 0 and in view 1 (Y across, Z upward): exactly the coordinate
// of the current view's axis changes, by the key's sign. That every view steps along its
// own axes is the rules' (GameMoves); here the keys reach them, in the window's view.
TEST_F(GameFlow, ArrowKeysMoveAlongTheCurrentViewsAxesWhateverTheModifiers) {
  const TMaze state = OpenCentreState();
  const TMazePoint centre = state.CurPos;
  Install(state, 0);

  const struct {
    Qt::Key Key;
    bool FirstAxis;
    int Sign;
  } arrows[] = {{Qt::Key_Left, true, -1},
                {Qt::Key_Right, true, +1},
                {Qt::Key_Up, false, +1},
                {Qt::Key_Down, false, -1}};
  const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier,      Qt::ShiftModifier,
                                             Qt::ControlModifier, Qt::AltModifier,
                                             Qt::KeypadModifier,  Qt::ShiftModifier | Qt::ControlModifier};
  for (uint8_t view : {0, 1}) {
    for (const auto& arrow : arrows) {
      for (Qt::KeyboardModifiers modifier : modifiers) {
        SCOPED_TRACE(testing::Message() << "view " << int{view} << ", key " << int{arrow.Key}
                                        << ", modifiers " << modifier.toInt());
        PlaceAt(centre);
        Window.SelectView(view);
        Press(arrow.Key, modifier);
        TMazePoint expected = centre;
        const uint8_t axis = arrow.FirstAxis ? ViewAxes[view].first : ViewAxes[view].second;
        expected[axis] = static_cast<uint8_t>(1 + arrow.Sign);
        EXPECT_EQ(MazeOf(Window).CurPos, expected);
      }
    }
  }

  // The two moves named for view 1 (Y across, Z upward), spelled out.
  PlaceAt(centre);
  Window.SelectView(1);
  Press(Qt::Key_Left);
  EXPECT_EQ(MazeOf(Window).CurPos, P(1, 0, 1, 1)) << "Left in view 1 must decrease Y";
  PlaceAt(centre);
  Window.SelectView(1);
  Press(Qt::Key_Up);
  EXPECT_EQ(MazeOf(Window).CurPos, P(1, 1, 2, 1)) << "Up in view 1 must increase Z";
}

TEST_F(GameFlow, AutoRepeatedArrowMovesLikeAPress) {
  Install(SliceState(2, 0,
                     {
                         "o o o",
                         "     ",
                         "S-o-o",
                         "     ",
                         "o o E",
                     }),
          0);
  for (int i = 0; i < 3; ++i) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&Window, &repeat);
  }
  EXPECT_EQ(MazeOf(Window).CurPos, P(2, 1)) << "two held-down steps, then the wall";
}

TEST_F(GameFlow, KeysWithoutAMeaningChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(Start(4, 3));
  Press(Qt::Key_F2);
  const TGameSnapshot before(Window);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                      Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_A, Qt::Key_W, Qt::Key_8,
                      Qt::Key_F7, Qt::Key_F12, Qt::Key_Plus}) {
    SCOPED_TRACE(testing::Message() << "key " << int{key});
    Press(key);
    TGameSnapshot(Window).ExpectSame(before);
  }
  EXPECT_EQ(SettingsShown, 1);
}

TEST_F(GameFlow, LPosFollowsEveryAcceptedMoveAndLEndPosNeverChanges) {
  ASSERT_NO_FATAL_FAILURE(Start(4, 4));
  const QString endText = Child<TAutoSizeLabel>(Window, "LEndPos")->text();
  const std::vector<TStep> route = ShortestRoute(MazeOf(Window));
  ASSERT_FALSE(route.empty());
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    const TStep& step = route[i];
    Window.SelectView(route_test::ViewHolding(step.Axis, 4));
    // First bump into every wall of the current view.
    for (Qt::Key key : Arrows) {
      const QString pos = Child<TAutoSizeLabel>(Window, "LPos")->text();
      const TMazePoint before = MazeOf(Window).CurPos;
      Press(key);
      if (MazeOf(Window).CurPos == before) {
        EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LPos")->text(), pos) << "a walled move changed LPos";
      } else {
        EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LPos")->text(), Window.PosToText(MazeOf(Window).CurPos));
        EXPECT_NE(Child<TAutoSizeLabel>(Window, "LPos")->text(), pos);
        PlaceAt(before);  // back, and redrawn where it was
        Window.SelectView(ViewIndexOf(Window));
        Child<TAutoSizeLabel>(Window, "LPos")->setText(pos);
      }
      EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LEndPos")->text(), endText);
    }
    Press(route_test::ArrowKeyFor(ViewIndexOf(Window), step));
    EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LPos")->text(), Window.PosToText(MazeOf(Window).CurPos));
    EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LEndPos")->text(), endText);
  }
}

// The dialog's settings and the window's seed reach the game: its maze is the one that
// the setting's numbers and that seed make. The numbers of every setting are the rules'
// (GameStart).
TEST_F(GameFlow, GeneratorGetsThePathLengthCrossingsAndBudgetOfTheSetting) {
  const struct {
    uint8_t Dims, Size;
    uint16_t PathLen, MinCrossings, LineBudget;
  } cases[] = {{3, 8, 21, 3, 16}, {4, 10, 36, 6, 182}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.Dims} << " axes, size " << int{c.Size});
    ASSERT_NO_FATAL_FAILURE(Start(c.Dims, c.Size));
    TMaze expected = MazeState(c.Dims, c.Size);
    GenerateMaze(expected, c.PathLen, c.MinCrossings, c.LineBudget, Seed);
    EXPECT_EQ(MazeOf(Window).CurPos, expected.CurPos);
    EXPECT_EQ(MazeOf(Window).EndPos, expected.EndPos);
    int differing = 0;
    expected.ForEachCell(0, [&](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t&) {
      const TMazePoint p{x, y, z, k};
      differing += MazeOf(Window).Cell(p) != expected.Cell(p) || MazeOf(Window).Lines(p) != expected.Lines(p);
      return false;
    });
    EXPECT_EQ(differing, 0) << "cells differ from the maze of these arguments";
    for (const TStep& step : ShortestRoute(MazeOf(Window))) Window.TryMove(step.Axis, step.Sign);
    ASSERT_FALSE(PlayingOf(Window));
  }
}

// Each tick's figure goes on LTime as plain decimal digits; the figures themselves, up
// to 99999, are the rules' (GameClock).
TEST_F(GameFlow, ClockShowsWholeSecondsUpTo99999) {
  ASSERT_NO_FATAL_FAILURE(Start(2, 5));
  const TClock::time_point start = Clock.Now;
  const struct {
    std::chrono::milliseconds Elapsed;
    const char* Shown;
  } cases[] = {{999ms, "0"}, {13000ms, "13"}, {3600s, "3600"}, {100000s, "99999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Elapsed.count() << " ms");
    Clock.Now = start + c.Elapsed;
    Window.TimerTimer();
    EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LTime")->text(), c.Shown);
  }
}

// The window's own timer wakes by itself and shows the seconds the game's clock gives.
TEST_F(GameFlow, TimerWakesByItselfAndShowsTheClocksSeconds) {
  ASSERT_NO_FATAL_FAILURE(Start(2, 5));
  Clock.Advance(2500ms);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Child<TAutoSizeLabel>(Window, "LTime")->text() == "2"; }, WaitLimitMs))
      << "the timer did not tick: " << Child<TAutoSizeLabel>(Window, "LTime")->text().toStdString();
}

// The figure on the label is what counts, not a fresh reading at the finish: the scores
// get it and the label keeps it. The cases at the limit are the rules' (GameClock).
TEST_F(GameFlow, FinishRecordsTheFigureLastShown) {
  const struct {
    std::chrono::milliseconds LastTick, Finish;
    int32_t Recorded;
  } cases[] = {{12500ms, 13900ms, 12}, {99999s, 100000s + 5s, 99999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "last tick " << c.LastTick.count() << " ms");
    ASSERT_NO_FATAL_FAILURE(Start(2, 4));
    const TClock::time_point start = Clock.Now;
    ASSERT_NO_FATAL_FAILURE(Finish([&] {
      Clock.Now = start + c.LastTick;
      Window.TimerTimer();
      Clock.Now = start + c.Finish;
    }));
    ASSERT_FALSE(Scores.empty());
    EXPECT_EQ(Scores.back(), (TScoresCall{2, 4, c.Recorded}));
    EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LTime")->text(), QString::number(c.Recorded));
  }
}

// Before the first tick the label holds six spaces or the last game's figure; the
// finish then records this game's own elapsed whole seconds.
TEST_F(GameFlow, FinishBeforeTheFirstTickRecordsThisGamesOwnTime) {
  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  Clock.Advance(40ms);
  ASSERT_NO_FATAL_FAILURE(Finish());
  ASSERT_EQ(Scores.size(), 1u) << "the finish recorded nothing";
  EXPECT_EQ(Scores.back(), (TScoresCall{2, 3, 0})) << "the first game took its time from six spaces";
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LTime")->text(), "0");

  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  Clock.Advance(37s);
  Window.TimerTimer();
  ASSERT_NO_FATAL_FAILURE(Finish());
  ASSERT_EQ(Scores.size(), 2u) << "the finish recorded nothing";
  EXPECT_EQ(Scores.back(), (TScoresCall{2, 3, 37}));

  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LTime")->text(), "37")
      << "the label keeps the last game's time until the first tick";
  Clock.Advance(300ms);
  ASSERT_NO_FATAL_FAILURE(Finish());
  ASSERT_EQ(Scores.size(), 3u) << "the finish recorded nothing";
  EXPECT_EQ(Scores.back(), (TScoresCall{2, 3, 0})) << "the game inherited the previous game's time";

  ASSERT_NO_FATAL_FAILURE(Start(2, 3));
  Clock.Advance(5200ms);  // a stalled event loop: no tick came
  ASSERT_NO_FATAL_FAILURE(Finish());
  ASSERT_EQ(Scores.size(), 4u) << "the finish recorded nothing";
  EXPECT_EQ(Scores.back(), (TScoresCall{2, 3, 5}));
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LTime")->text(), "5");
}

// The window's own clock, driving its own timer: the label turns to 1 no sooner than
// a second of monotonic time after the start, and within a few.
TEST(GameFlowClock, DefaultClockShowsTheMonotonicSecondsSinceTheStart) {
  static_assert(TClock::is_steady, "the time played must not follow the wall clock");
  TFMain window;
  window.Links.RunSettings = [] { return TGameSettings{2, 3}; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QElapsedTimer sinceBeforeTheStart;  // monotonic too
  sinceBeforeTheStart.start();
  window.BStartClick();
  ASSERT_TRUE(PlayingOf(window));
  TAutoSizeLabel* time = Child<TAutoSizeLabel>(window, "LTime");
  // The first second shown, whenever a loaded machine lets it come: the figure may skip
  // one, but never shows more seconds than have passed.
  int shown = 0;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = time->text().toInt()) > 0; }, WaitLimitMs))
      << time->text().toStdString();
  const qint64 passedMs = sinceBeforeTheStart.elapsed();
  EXPECT_LE(shown * 1000LL, passedMs)
      << "the clock ran ahead of time: " << shown << " after " << passedMs << " ms";
}

TEST_F(GameFlow, HighscoresButtonShowsTheTableOnly) {
  route_test::ClickAndRunHandler(Child<QToolButton>(Window, "BHighscores"));
  EXPECT_EQ(Scores, (std::vector<TScoresCall>{{0, 0, -1}}));
}

// The labels' text is the game's, whose cases the rules' tests hold (GamePositionText);
// the window passes it on unchanged, for the maze it plays.
TEST_F(GameFlow, PositionTextIsTheGamesForItsMaze) {
  EXPECT_EQ(Window.PosToText(P(1, 2, 3, 4)), "() = ()") << "before the first game";
  SetGameOf(Window, MazeState(4, 10));
  EXPECT_EQ(Window.PosToText(P(9, 0, 3, 1)), "(X, Y, Z, K) = (10, 1, 4, 2)");
  SetGameOf(Window, MazeState(2, 10));
  EXPECT_EQ(Window.PosToText(P(9, 9, 4, 7)), "(X, Y) = (10, 10)");
}

// While the new maze is made, before the game holds it, a paint shows the last game's
// picture; the new maze appears only once it is made.
TEST_F(GameFlow, PaintWhileTheMazeIsMadeKeepsTheLastPicture) {
  ASSERT_NO_FATAL_FAILURE(Start(4, 3));
  ASSERT_NO_FATAL_FAILURE(Finish());
  Press(Qt::Key_F6);
  const QImage last = SurfaceOf(Window).Image();
  QImage duringWait;
  DuringWait = [&] {
    Window.repaint();
    duringWait = SurfaceOf(Window).Image();
  };
  ASSERT_NO_FATAL_FAILURE(Start(2, 10));
  EXPECT_TRUE(duringWait == last);
  EXPECT_FALSE(SurfaceOf(Window).Image() == last) << "the new maze was not drawn";
}

}  // namespace
