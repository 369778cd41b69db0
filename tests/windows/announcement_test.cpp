// SPDX-License-Identifier: MIT
// What the main window tells a screen reader after each key, without being asked: the
// new position and open ways after a move, "Wall." into a wall, the view and its open
// ways after F1..F6, the time at the finish; nothing for a key that does nothing, and
// nothing at a game's start, whose whole description the screen reader reads then.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QToolButton>
#include <QtTest/QTest>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/child.h"
#include "common/main_window_probe.h"
#include "common/maze_fixtures.h"
#include "common/maze_picture.h"
#include "common/maze_state.h"
#include "ui/announcer.h"
#include "windows/game_flow_test_support.h"
#include "windows/main_window.h"

namespace {

// One key and what it must say; an empty text: nothing at all.
struct TKeyCase {
  Qt::Key Key;
  const char* Said;
};

class Announcements : public ::testing::Test {
 protected:
  void SetUp() override {
    Window.Links.RunSettings = [this] { return Settings; };
    Window.Links.ShowScores = [this](uint8_t, uint8_t, int32_t) {
      ++ScoresShown;
      return RecordWindowOpens;
    };
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    QObject::connect(Child<TAnnouncer>(Window, "Announcer"), &TAnnouncer::Announced,
                     [this](const QString& text) { Said.push_back(text.toStdString()); });
  }

  // A fixture maze as a running game, in `view`; what that said is forgotten.
  void Install(const TMaze& state, uint8_t view) {
    InstallRunningGame(Window, state, view);
    Said.clear();
  }

  void ExpectSaid(const std::vector<TKeyCase>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
      SCOPED_TRACE(::testing::Message()
                   << "key " << i << " (" << QKeySequence(keys[i].Key).toString().toStdString() << ")");
      Said.clear();
      QTest::keyClick(&Window, keys[i].Key);
      const std::vector<std::string> wanted =
          *keys[i].Said ? std::vector<std::string>{keys[i].Said} : std::vector<std::string>{};
      EXPECT_EQ(Said, wanted);
    }
  }

  TDrivenClock Clock;
  TFMain Window{TestEnv(Clock.Source(), [] { return 20240607u; })};
  std::optional<TGameSettings> Settings;
  int ScoresShown = 0;
  bool RecordWindowOpens = false;  // what ShowScores reports: the finish was a new record
  std::vector<std::string> Said;
};

TEST_F(Announcements, MovesWallsViewsAndTheFinishSayWhatTheyDid) {
  Install(WalledStart(), 0);  // its clock starts now
  Clock.Advance(std::chrono::seconds(7));
  Window.TimerTimer();
  ExpectSaid({
      {Qt::Key_Left, "Wall."},
      {Qt::Key_Up, "Wall."},
      {Qt::Key_Right, "X 3, Y 2. Open ways: Left, Up, Down."},
      {Qt::Key_F1, "View X - Y. Open ways: Left, Up, Down."},
      {Qt::Key_F2, ""},  // a maze of two axes has no second view
      {Qt::Key_Down, "Destination reached in 7 seconds."},
      {Qt::Key_Up, ""},  // after the finish an arrow does nothing
      {Qt::Key_F1, "View X - Y. Open ways: Left, Up."},
  });
  EXPECT_EQ(ScoresShown, 1);
}

// The record window's reading begins with the finish (its own test shows that); told
// before it as well, the finish would be spoken after that reading and cut it short.
TEST_F(Announcements, AFinishThatOpensTheRecordWindowIsToldByThatWindowAlone) {
  Install(SliceState(2, 0,
                     {
                         "o-o-o",
                         "|   |",
                         "o S-E",
                         "|   |",
                         "o-o-o",
                     }),
          0);
  RecordWindowOpens = true;
  ExpectSaid({{Qt::Key_Right, ""}});
  EXPECT_EQ(ScoresShown, 1);
}

TEST_F(Announcements, EachViewKeySaysItsAxesAndTheOpenWaysThere) {
  // A cell open toward smaller X and larger Z only.
  TMaze state = MazeState(3, 3);
  state.CurPos = P(1, 1, 1);
  state.EndPos = P(2, 2, 2);
  OpenPassage(state, P(1, 1, 1), 0, -1);
  OpenPassage(state, P(1, 1, 1), 2, +1);
  Install(state, 0);
  ExpectSaid({
      {Qt::Key_F2, "View Y - Z. Open ways: Up."},
      {Qt::Key_F3, "View X - Z. Open ways: Left, Up."},
      {Qt::Key_F4, ""},  // three axes offer no view with K
      {Qt::Key_F6, ""},
      {Qt::Key_F1, "View X - Y. Open ways: Left."},
      {Qt::Key_Down, "Wall."},
      {Qt::Key_F3, "View X - Z. Open ways: Left, Up."},
      {Qt::Key_Up, "X 2, Y 2, Z 3. Open ways: Down."},
  });
}

TEST_F(Announcements, NoKeySaysAnythingBeforeTheFirstGameAndTheStartSaysNothing) {
  ExpectSaid({{Qt::Key_Left, ""}, {Qt::Key_F1, ""}, {Qt::Key_Up, ""}});
  Settings = TGameSettings{3, 4};
  QTest::keyClick(&Window, Qt::Key_Return);
  ASSERT_TRUE(PlayingOf(Window));
  EXPECT_TRUE(Said.empty()) << "the start's announcement would cut the description short: " << Said.front();
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(&Window)
                  ->text(QAccessible::Description)
                  .startsWith("Your position "));
}

// A screen reader names each button with its key: AT-SPI's "mnemonic;sequence;
// accelerator", the accelerator in GTK's names; during a game too, when two are disabled.
TEST_F(Announcements, EveryButtonExposesItsKey) {
  const std::pair<const char*, const char*> keys[] = {
      {"BStart", "Return"},
      {"SpeedButton2", "<Control>h"},
      {"BHighscores", "<Control>s"},
      {"SpeedButton1", "<Control>a"},
  };
  for (bool playing : {false, true}) {
    if (playing) {
      Settings = TGameSettings{2, 3};
      QTest::keyClick(&Window, Qt::Key_Return);
      ASSERT_TRUE(PlayingOf(Window));
    }
    for (const auto& [name, key] : keys) {
      SCOPED_TRACE(std::string(name) + (playing ? " during a game" : " before a game"));
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Child<QToolButton>(Window, name));
      ASSERT_NE(iface, nullptr);
      QAccessibleActionInterface* actions = iface->actionInterface();
      ASSERT_NE(actions, nullptr);
      const QStringList bindings = actions->keyBindingsForAction(actions->actionNames().value(0));
      EXPECT_EQ(bindings, QStringList({"", "", key}));
    }
  }
}

}  // namespace
