// SPDX-License-Identifier: MIT
// Escape during a game: the question, each way of answering it, and what a game given
// up leaves on the window; outside a game Escape asks nothing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/child.h"
#include "common/main_window_probe.h"
#include "common/maze_record.h"
#include "common/maze_route.h"
#include "ui/announcer.h"
#include "ui/auto_size_label.h"
#include "windows/game_flow_test_support.h"
#include "windows/main_window.h"

namespace {

using namespace std::chrono_literals;

// What the question showed while it was open.
struct TSeenQuestion {
  // Stays false when no message box was the active modal widget; the other fields then keep their
  // defaults, so a test must check this one first.
  bool Found = false;
  QString Caption, Text;
  QMessageBox::StandardButtons Buttons;
  QMessageBox::StandardButton Default = QMessageBox::NoButton;
  bool Modal = false;
  QWidget* Parent = nullptr;
};

// Each test gets its own window, with the settings and highscore links replaced by stubs that only
// count their calls. A test brings a game under way with StartAndWalk, then sends Escape through
// EscapeAndAnswer, which both reports on the question and closes it.
class GiveUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings is read at each call, so a test can change it between two games and the next start
    // gets the new value.
    Window.Links.RunSettings = [this]() -> std::optional<TGameSettings> {
      ++SettingsShown;
      return Settings;
    };
    Window.Links.ShowScores = [this](uint8_t, uint8_t, int32_t) {
      ++ScoresShown;
      return true;
    };
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    // Announcements are gathered in order; tests clear the list before the part they want to
    // judge.
    QObject::connect(Child<TAnnouncer>(Window, "Announcer"), &TAnnouncer::Announced,
                     [this](const QString& text) { Said.push_back(text.toStdString()); });
  }

  // A 3-axis game, two steps along its way, its clock showing 4 seconds.
  void StartAndWalk() {
    Window.BStartClick();
    ASSERT_TRUE(PlayingOf(Window)) << "no game started";
    const std::vector<route_test::TStep> route = route_test::ShortestRoute(MazeOf(Window));
    // Two steps must not finish the game, so the route has to be longer than that.
    ASSERT_GT(route.size(), 2U);
    ASSERT_TRUE(route_test::PlayByKeys(Window, {route[0], route[1]}));
    // The 200 ms keep the reading clear of a second's edge: 4.2 s since the start must show as
    // "4". The handler is called directly, so the test need not wait for the real timer.
    Clock.Now = StartTimeOf(Window) + 4s + 200ms;
    Window.TimerTimer();
    ASSERT_EQ(Child<TAutoSizeLabel>(Window, "LTime")->text(), "4");
    Said.clear();
  }

  // Presses Escape in the main window; answers the question, if one opens, by `answer`.
  TSeenQuestion EscapeAndAnswer(const std::function<void(QMessageBox&)>& answer) {
    TSeenQuestion seen;
    // Queued before the key is sent, because a modal question keeps keyClick from returning until
    // it is answered. The question's own event loop fires this timer.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;  // Found stays false
      // Read before answering, since the answer closes the box. The values follow the field order
      // of TSeenQuestion.
      seen = {true,
              box->windowTitle(),
              box->text(),
              box->standardButtons(),
              box->standardButton(box->defaultButton()),
              box->isModal(),
              box->parentWidget()};
      answer(*box);
    });
    QTest::keyClick(&Window, Qt::Key_Escape);
    // A question that never opened leaves its reader queued: run it now, to no effect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // The queued reader holds references to `seen` and `answer`, so it has to run before this
    // function returns and they go out of scope.
    QCoreApplication::processEvents();
    return seen;
  }

  bool ButtonEnabled(const char* name) { return Child<QToolButton>(Window, name)->isEnabled(); }

  // Declared before Window, which is built from its Source() and is destroyed before it.
  TDrivenClock Clock;
  // The second callback returns the same number at every call, so nothing drawn from it varies
  // between runs.
  TFMain Window{TestEnv(Clock.Source(), [] { return 20240611u; })};
  std::optional<TGameSettings> Settings = TGameSettings{3, 5};
  int SettingsShown = 0;
  int ScoresShown = 0;
  std::vector<std::string> Said;
};

TEST_F(GiveUp, EscapeDuringAGameAsksWithNoTheDefault) {
  StartAndWalk();
  const TSeenQuestion seen = EscapeAndAnswer([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
  ASSERT_TRUE(seen.Found) << "no question opened";
  EXPECT_EQ(seen.Text, "Give up this game?");
  EXPECT_EQ(seen.Caption, QGuiApplication::applicationDisplayName());
  EXPECT_EQ(seen.Buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(seen.Default, QMessageBox::No);
  EXPECT_TRUE(seen.Modal);
  EXPECT_EQ(seen.Parent, &Window);
}

// Each way of not saying Yes keeps the game exactly as it was, clock running.
TEST_F(GiveUp, EveryAnswerButYesKeepsTheGameRunning) {
  // All four answers go to one and the same game, which works only because each of them must leave
  // it running for the next round.
  const struct {
    const char* Way;
    std::function<void(QMessageBox&)> Answer;
  } cases[] = {
      {"No clicked", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }},
      {"Enter, on the default button", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
      {"closed by the window system", [](QMessageBox& box) { box.close(); }},
  };
  StartAndWalk();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Way);
    // Taken anew each round, so a difference is blamed on the answer named in the trace.
    const TGameSnapshot before(Window);
    ASSERT_TRUE(EscapeAndAnswer(c.Answer).Found);
    TGameSnapshot(Window).ExpectSame(before);
    EXPECT_TRUE(PlayingOf(Window));
    EXPECT_FALSE(ButtonEnabled("BStart"));
    EXPECT_FALSE(ButtonEnabled("BHighscores"));
    EXPECT_TRUE(Child<QTimer>(Window, "Timer")->isActive()) << "the clock stopped";
    // Said is not cleared between rounds: a single announcement fails its own round and those
    // after it.
    EXPECT_EQ(Said, std::vector<std::string>{});
  }
  // The start time must have survived four questions: 6.2 s after it the label reads "6".
  Clock.Now = StartTimeOf(Window) + 6s + 200ms;
  Window.TimerTimer();
  EXPECT_EQ(Child<TAutoSizeLabel>(Window, "LTime")->text(), "6");
}

TEST_F(GiveUp, YesLeavesTheBoardStopsTheClockFreesTheButtonsAndRecordsNothing) {
  StartAndWalk();
  TGameSnapshot expected(Window);
  // The only difference allowed: place, labels and picture must equal those from before the
  // question.
  expected.Playing = false;

  ASSERT_TRUE(EscapeAndAnswer([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }).Found);
  TGameSnapshot(Window).ExpectSame(expected);
  EXPECT_TRUE(ButtonEnabled("BStart"));
  EXPECT_TRUE(ButtonEnabled("BHighscores"));
  EXPECT_FALSE(Child<QTimer>(Window, "Timer")->isActive()) << "the clock still runs";
  EXPECT_EQ(ScoresShown, 0) << "a game given up was handed to the highscores";
  EXPECT_EQ(Said, std::vector<std::string>{"Game given up. Enter starts a new one."});

  // Time passes; nothing moves, and the arrows do nothing.
  Clock.Advance(1min);
  // The timer is stopped, so its handler is called by hand; a minute later the label must still
  // read "4".
  Window.TimerTimer();
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(&Window, key);
  TGameSnapshot(Window).ExpectSame(expected);

  // Enter starts the next game.
  Settings = TGameSettings{2, 4};
  QTest::keyClick(&Window, Qt::Key_Return);
  // One showing came from StartAndWalk, the second from Enter. The two axes checked below prove
  // that the changed settings were used.
  EXPECT_EQ(SettingsShown, 2);
  EXPECT_TRUE(PlayingOf(Window));
  EXPECT_EQ(MazeOf(Window).MazeDims, 2);
}

TEST_F(GiveUp, EscapeOutsideAGameAsksNothing) {
  const auto expectNoQuestion = [this](const char* when) {
    SCOPED_TRACE(when);
    const TGameSnapshot before(Window);
    // Were a question to open by mistake, this click would close it, so the test would fail rather
    // than hang in the modal loop.
    EXPECT_FALSE(EscapeAndAnswer([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }).Found);
    TGameSnapshot(Window).ExpectSame(before);
    EXPECT_EQ(Said, std::vector<std::string>{});
  };
  expectNoQuestion("before the first game");

  StartAndWalk();
  ASSERT_TRUE(EscapeAndAnswer([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }).Found);
  // Giving up made an announcement of its own, which must not count against the next Escape.
  Said.clear();
  expectNoQuestion("after giving up");

  Window.BStartClick();
  const std::vector<route_test::TStep> route = route_test::ShortestRoute(MazeOf(Window));
  ASSERT_TRUE(route_test::PlayByKeys(Window, route));
  ASSERT_FALSE(PlayingOf(Window)) << "the game did not finish";
  // The only call comes from the finished game; the one given up before it added none.
  EXPECT_EQ(ScoresShown, 1);
  Said.clear();
  expectNoQuestion("after a finish");
}

}  // namespace
