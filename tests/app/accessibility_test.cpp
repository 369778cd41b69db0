// SPDX-License-Identifier: MIT
// What a screen reader gets from the program's windows: a name for every control
// and window, the canvas-drawn slice area and score table in words, and a game that
// the keyboard alone can start, play and name.
//
// Offscreen, QAccessible::queryAccessibleInterface answers for widgets without any
// set-up: QApplication installs the widget factory, and QAccessible::isActive() (an
// assistive tool listening) only decides whether change events are sent.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/child.h"
#include "common/highscores_probe.h"
#include "common/main_window_probe.h"
#include "common/wait_limit.h"
#include "scores/score_store.h"
#include "ui/announcer.h"
#include "ui/auto_size_label.h"
#include "ui/spin_edit.h"
#include "windows/about.h"
#include "windows/game_flow_test_support.h"
#include "windows/help_dialog.h"
#include "windows/highscores_window.h"
#include "windows/main_window.h"
#include "windows/params_dialog.h"
#include "windows/wait_panel.h"
#include "windows_fixture.h"

namespace {

namespace fs = std::filesystem;
using route_test::ShortestRoute;
using route_test::TStep;

QString AccessibleText(QObject* object, QAccessible::Text kind) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(kind) : QStringLiteral("<no interface>");
}

QString NameOf(QObject* object) { return AccessibleText(object, QAccessible::Name); }
QString DescriptionOf(QObject* object) { return AccessibleText(object, QAccessible::Description); }

// The window and every button, label and spin box in it that a screen reader would
// meet (hidden ones it does not) whose accessible name is blank, as "Class objectName".
std::vector<std::string> Unnamed(QWidget* window) {
  std::vector<std::string> unnamed;
  auto check = [&](QWidget* w) {
    if (NameOf(w).trimmed().isEmpty()) {
      unnamed.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString());
    }
  };
  check(window);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                         qobject_cast<TAutoSizeLabel*>(w) || qobject_cast<QAbstractSpinBox*>(w);
    if (control && w->isVisibleTo(window)) check(w);
  }
  return unnamed;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "; ";
  return text;
}

// Runs act on the active modal window once one is up and has the keyboard, from inside
// its modal loop. (Keys sent to the focus window before it arrives there went to the
// window below.)
void WhenModal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  auto polls = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, polls, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && QGuiApplication::focusWindow() == modal->windowHandle()) {
      poll->stop();
      poll->deleteLater();
      act(modal);
    } else if (++*polls > 500) {
      poll->stop();
      poll->deleteLater();
    }
  });
  poll->start();
}

class Accessibility : public TWindowsTest {
 protected:
  Accessibility() { Seed = 4; }

  void ShowMain() {
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  }

  // A game of the given settings, started by Enter without the settings dialog.
  void StartGame(TGameSettings settings) {
    Main().Links.RunSettings = [settings] { return std::optional<TGameSettings>(settings); };
    QTest::keyClick(&Main(), Qt::Key_Return);
    ASSERT_TRUE(PlayingOf(Main()));
  }
};

TEST_F(Accessibility, EveryControlAndWindowHasANameBeforeAndDuringAGame) {
  ASSERT_NO_FATAL_FAILURE(ShowMain());
  // Before a game the value labels hold six spaces: a name from their text would be blank.
  EXPECT_EQ(Joined(Unnamed(&Main())), "") << "main window before a game";
  ASSERT_NO_FATAL_FAILURE(StartGame({4, 3}));  // all six view buttons shown
  EXPECT_EQ(Joined(Unnamed(&Main())), "") << "main window during a 4-axis game";

  QWidget* others[] = {Windows->FParams.get(), Windows->FWait.get(), Windows->FHighscores.get(),
                       Windows->FHelp.get()};
  for (QWidget* window : others) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ(Joined(Unnamed(window)), "");
  }
}

// A screen reader reads a message box's name, then its label: the text is said once, as
// sentences, without the banner's rules of equals signs.
TEST_F(Accessibility, TheAboutMessageIsReadOnceWithoutItsBanner) {
  ASSERT_NO_FATAL_FAILURE(ShowMain());
  std::vector<std::string> unnamed{"not opened"};
  QString name, description, label;
  WhenModal([&](QWidget* box) {
    unnamed = Unnamed(box);
    name = NameOf(box);
    description = DescriptionOf(box);
    label = NameOf(box->findChild<QLabel*>("qt_msgbox_label"));
    box->close();
  });
  ShowAbout(&Main());
  EXPECT_EQ(Joined(unnamed), "");
  EXPECT_EQ(name, "VORTELL");
  EXPECT_EQ(description, "") << "the text would be read twice";
  EXPECT_EQ(label, "Written by the VORTELL developers. See README.md in the game's source.");
}

struct TNameCase {
  const char* Window;  // objectName of the window
  const char* Child;   // objectName of the control; empty for the window itself
  const char* Name;
};

TEST_F(Accessibility, ControlsThatShowNoUsableTextAreNamedExplicitly) {
  ASSERT_NO_FATAL_FAILURE(ShowMain());
  ASSERT_NO_FATAL_FAILURE(StartGame({4, 3}));
  const TNameCase cases[] = {
      {"FMain", "", "VORTELL"},
      {"FMain", "LPos", "Your position"},
      {"FMain", "LEndPos", "Destination position"},
      {"FMain", "LTime", "Seconds"},
      {"FMain", "BDim0", "View X - Y (F1)"},
      {"FMain", "BDim1", "View Y - Z (F2)"},
      {"FMain", "BDim5", "View Z - K (F6)"},
      {"FMain", "BStart", "Start !"},
      {"FMain", "BHighscores", "View highscores"},
      {"FParams", "", "Game settings"},
      {"FParams", "EDims", "Number of dimensions"},
      {"FParams", "ESize", "Size of each dimension"},
      {"FParams", "Button1", "Ok"},
      {"FWait", "", "Please wait"},
      {"FHighscores", "", "Highscores"},
      {"FHelp", "", "Help"},
      {"FHelp", "Image1", "Example of 2D views in a 3D maze"},
  };
  QWidget* windows[] = {&Main(), Windows->FParams.get(), Windows->FWait.get(), Windows->FHighscores.get(),
                        Windows->FHelp.get()};
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(std::string(c.Window) + " " + c.Child);
    QWidget* window = nullptr;
    for (QWidget* w : windows) {
      if (w->objectName() == c.Window) window = w;
    }
    ASSERT_NE(window, nullptr);
    QWidget* target = *c.Child ? window->findChild<QWidget*>(c.Child) : window;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(NameOf(target), c.Name);
  }
  EXPECT_FALSE(DescriptionOf(Windows->FHelp->findChild<QLabel*>("Image1")).isEmpty())
      << "the help picture is not described";
}

// The value labels are named after their headings, so their text has to reach a
// screen reader some other way: as their description, following every change.
TEST_F(Accessibility, ValueLabelsCarryTheirTextAsDescription) {
  ASSERT_NO_FATAL_FAILURE(ShowMain());
  EXPECT_EQ(DescriptionOf(Child<TAutoSizeLabel>(Main(), "LPos")), "") << "six spaces are no value";
  ASSERT_NO_FATAL_FAILURE(StartGame({2, 5}));
  EXPECT_EQ(DescriptionOf(Child<TAutoSizeLabel>(Main(), "LPos")),
            Child<TAutoSizeLabel>(Main(), "LPos")->text());
  EXPECT_EQ(DescriptionOf(Child<TAutoSizeLabel>(Main(), "LEndPos")),
            Child<TAutoSizeLabel>(Main(), "LEndPos")->text());
  const std::vector<TStep> route = ShortestRoute(MazeOf(Main()));
  ASSERT_FALSE(route.empty());
  ASSERT_TRUE(route_test::PlayByKeys(Main(), {route.front()}));
  EXPECT_EQ(DescriptionOf(Child<TAutoSizeLabel>(Main(), "LPos")),
            Child<TAutoSizeLabel>(Main(), "LPos")->text())
      << "not updated by a move";
  Clock.Advance(std::chrono::seconds(3));
  Main().TimerTimer();
  EXPECT_EQ(DescriptionOf(Child<TAutoSizeLabel>(Main(), "LTime")), "3");
}

TEST_F(Accessibility, TheMainWindowIsAFrameNamedAfterTheGame) {
  ASSERT_NO_FATAL_FAILURE(ShowMain());
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&Main());
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Window);  // AT-SPI's frame
  EXPECT_EQ(iface->text(QAccessible::Name), "VORTELL");
  EXPECT_GE(iface->childCount(), 10) << "the frame must still hold the window's controls";
}

// The words the main window's description gives for the open ways from the player's
// cell: "Open ways: Left, Up." -> {"Left", "Up"}.
QStringList OpenWays(const QString& description) {
  const QRegularExpressionMatch match = QRegularExpression("Open ways: ([A-Za-z, ]+)\\.").match(description);
  if (!match.hasMatch()) return {"<no open ways in: " + description + ">"};
  if (match.captured(1) == "none") return {};
  return match.captured(1).split(", ");
}

TEST_F(Accessibility, MainWindowDescriptionSaysWhereThePlayerIsAndFollowsMovesAndViews) {
  ASSERT_NO_FATAL_FAILURE(ShowMain());
  // Read once, when the window opens: the keys of the game and of every button.
  EXPECT_EQ(DescriptionOf(&Main()),
            "No maze yet. Enter starts a game. Keys: arrows move, F1 to F6 change the view, "
            "Ctrl+H help, Ctrl+A about, Ctrl+S highscores.");
  ASSERT_NO_FATAL_FAILURE(StartGame({3, 4}));

  const QString atStart = DescriptionOf(&Main());
  EXPECT_TRUE(atStart.startsWith("Your position " + Child<TAutoSizeLabel>(Main(), "LPos")->text() +
                                 ". Destination position " +
                                 Child<TAutoSizeLabel>(Main(), "LEndPos")->text() +
                                 ". View X - Y: Left and Right move along X, "
                                 "Up and Down along Y. Open ways: "))
      << atStart.toStdString();

  const std::vector<TStep> route = ShortestRoute(MazeOf(Main()));
  ASSERT_FALSE(route.empty());
  ASSERT_TRUE(route_test::PlayByKeys(Main(), {route.front()}));
  const QString afterMove = DescriptionOf(&Main());
  EXPECT_NE(afterMove, atStart);
  EXPECT_TRUE(afterMove.startsWith("Your position " + Child<TAutoSizeLabel>(Main(), "LPos")->text() + "."))
      << afterMove.toStdString();

  QTest::keyClick(&Main(), Qt::Key_F2);
  ASSERT_EQ(ViewIndexOf(Main()), 1);
  const QString afterView = DescriptionOf(&Main());
  EXPECT_TRUE(afterView.contains("View Y - Z: Left and Right move along Y, Up and Down along Z."))
      << afterView.toStdString();
}

// The open ways the description names are exactly the arrows that move the player.
TEST_F(Accessibility, OpenWaysAreTheArrowsThatMove) {
  ASSERT_NO_FATAL_FAILURE(ShowMain());
  ASSERT_NO_FATAL_FAILURE(StartGame({3, 5}));
  const std::pair<Qt::Key, Qt::Key> arrows[] = {{Qt::Key_Left, Qt::Key_Right},
                                                {Qt::Key_Right, Qt::Key_Left},
                                                {Qt::Key_Up, Qt::Key_Down},
                                                {Qt::Key_Down, Qt::Key_Up}};
  const char* names[] = {"Left", "Right", "Up", "Down"};
  for (Qt::Key view : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3}) {
    QTest::keyClick(&Main(), view);
    const QStringList open = OpenWays(DescriptionOf(&Main()));
    QStringList moving;
    for (int i = 0; i < 4; ++i) {
      const TMazePoint before = MazeOf(Main()).CurPos;
      QTest::keyClick(&Main(), arrows[i].first);
      if (SamePoint(MazeOf(Main()).CurPos, before)) continue;
      moving << names[i];
      QTest::keyClick(&Main(), arrows[i].second);
      ASSERT_TRUE(SamePoint(MazeOf(Main()).CurPos, before)) << "the opposite arrow did not step back";
    }
    EXPECT_EQ(open.join(", ").toStdString(), moving.join(", ").toStdString())
        << "view F" << view - Qt::Key_F1 + 1;
  }
}

TEST_F(Accessibility, HighscoresDescriptionHoldsTheTableAndTheNameBeingTyped) {
  TScoreTable table;
  table.At(3, 7) = {42, "Zoe"};
  table.At(2, 3) = {9, "Max"};
  SaveScores(table, "hs.dat");
  TFHighscores& highscores = *Windows->FHighscores;

  QString viewed;
  WhenModal([&](QWidget* window) {
    viewed = DescriptionOf(window);
    window->close();
  });
  EXPECT_TRUE(highscores.ShowScores(0, 0, -1)) << "the table viewed is a window shown";
  EXPECT_TRUE(viewed.contains("3D highscores: 3x3 no time;")) << viewed.toStdString();
  EXPECT_TRUE(viewed.contains("; 7x7 42s Zoe;")) << viewed.toStdString();
  EXPECT_TRUE(viewed.contains("2D highscores: 3x3 9s Max;")) << viewed.toStdString();

  // A new best for 2D 3x3: its time at once, then the name as it is typed.
  QString entering, typed, name;
  WhenModal([&](QWidget* window) {
    entering = DescriptionOf(window);
    name = NameOf(window);
    QTest::keyClicks(window, "Bo");
    typed = DescriptionOf(window);
    window->close();
  });
  EXPECT_TRUE(highscores.ShowScores(2, 3, 5));
  EXPECT_EQ(name, "Congratulations! Enter your name");
  EXPECT_TRUE(entering.contains("2D highscores: 3x3 5s;")) << entering.toStdString();
  EXPECT_TRUE(typed.contains("2D highscores: 3x3 5s Bo;")) << typed.toStdString();

  // No record, no window (a window shown would not return here until closed): the main
  // window then tells the finish itself.
  EXPECT_FALSE(highscores.ShowScores(2, 3, 5)) << "an equal time is no record";
  EXPECT_FALSE(highscores.ShowScores(3, 7, 43)) << "a slower time is no record";
}

// The name entry tells first how it works, since nothing on screen says how the window
// closes, and says what Enter did; viewing the table tells no keys.
TEST_F(Accessibility, NameEntryTellsItsKeysAndWhatEnterDid) {
  TFHighscores& highscores = *Windows->FHighscores;
  auto* announcer = Child<TAnnouncer>(highscores, "Announcer");
  std::vector<QString> said;
  QObject::connect(announcer, &TAnnouncer::Announced, [&](const QString& text) { said.push_back(text); });

  QString viewed;
  WhenModal([&](QWidget* window) {
    viewed = DescriptionOf(window);
    QTest::keyClick(window, Qt::Key_Return);
    window->close();
  });
  highscores.ShowScores(0, 0, -1);
  EXPECT_TRUE(viewed.startsWith("2D highscores:")) << viewed.toStdString();
  EXPECT_TRUE(said.empty()) << "Enter said something while the table was only viewed";

  QString entering;
  std::vector<QString> afterEnter;
  WhenModal([&](QWidget* window) {
    entering = DescriptionOf(window);
    QTest::keyClicks(window, "Kay");
    QTest::keyClick(window, Qt::Key_Return);
    afterEnter = said;
    window->close();
  });
  EXPECT_TRUE(highscores.ShowScores(3, 4, 17));
  // The window opens as the game ends, so its reading tells the finish first: the main
  // window, which tells it otherwise, leaves that to the window (see announcement_test).
  EXPECT_TRUE(
      entering.startsWith("Destination reached in 17 seconds. Type your name and press Enter. Closing the "
                          "window saves it: Alt+F4 on most desktops. 2D highscores:"))
      << entering.toStdString();
  EXPECT_EQ(afterEnter, std::vector<QString>{"Name entered: Kay. Closing the window saves it."});
}

// The keyboard alone, as a player without a mouse has it: every key goes to whatever
// window has the focus, never to a chosen widget. Enter opens the settings, Enter
// accepts them, F-keys and arrows play, letters and Enter give the name. Closing the
// highscores window has no key of its own: that is the window system's close command
// (Alt+F4 where a window manager provides it), done here by close().
TEST_F(Accessibility, AWholeGameIsPlayedByKeysToTheFocusWindowAlone) {
  ASSERT_NO_FATAL_FAILURE(ShowMain());
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));

  bool settingsFocused = false;
  WhenModal([&](QWidget* dialog) {
    settingsFocused = QApplication::focusWidget() == Child<TSpinEdit>(*Windows->FParams, "EDims");
    EXPECT_EQ(dialog, Windows->FParams.get());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Backspace);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_3);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "4");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
  });
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
  ASSERT_TRUE(PlayingOf(Main())) << "Enter, Enter started no game";
  EXPECT_TRUE(settingsFocused) << "the settings dialog did not give the first field the keys";
  EXPECT_EQ(MazeOf(Main()).MazeDims, 3);
  EXPECT_EQ(MazeOf(Main()).MazeSize, 4);
  // The offscreen platform activates every window it shows, the wait panel too, which
  // a real window system does not (WaitPanel.NeverTakesTheFocus, run under xcb): here
  // alone the main window is handed the keys back by hand.
  if (QGuiApplication::platformName() == "offscreen") Main().activateWindow();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == Main().windowHandle(); }, WaitLimitMs))
      << "the main window did not get the keys back; focus window: "
      << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName().toStdString()
                                         : "none");

  QString typedName;
  WhenModal([&](QWidget* window) {
    EXPECT_EQ(window, Windows->FHighscores.get());
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "Kay");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible()) << "Escape closed the highscores window";
    typedName = QString::fromStdString(THighscoresProbe::EntryName(*Windows->FHighscores));
    window->close();  // the window system's close command
  });
  const std::vector<TStep> route = ShortestRoute(MazeOf(Main()));
  ASSERT_FALSE(route.empty());
  Clock.Advance(std::chrono::seconds(2));
  Main().TimerTimer();
  for (const TStep& step : route) {
    if (route_test::ArrowKeyFor(ViewIndexOf(Main()), step) == Qt::Key_unknown) {
      const uint8_t view = route_test::ViewHolding(step.Axis, MazeOf(Main()).MazeDims);
      QTest::keyClick(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(Qt::Key_F1 + view));
    }
    QTest::keyClick(static_cast<QWidget*>(nullptr), route_test::ArrowKeyFor(ViewIndexOf(Main()), step));
  }
  EXPECT_FALSE(PlayingOf(Main())) << "the route by keys did not finish the game";
  EXPECT_TRUE(DescriptionOf(&Main()).endsWith(" Destination reached."))
      << DescriptionOf(&Main()).toStdString();
  EXPECT_EQ(typedName, "Kay");
  TScoreTable stored;
  ASSERT_TRUE(LoadScores(stored, "hs.dat"));
  EXPECT_EQ(stored.At(3, 4).Name, "Kay");
  EXPECT_EQ(stored.At(3, 4).Time, 2);
}

}  // namespace
