// SPDX-License-Identifier: MIT
// The highscores window as a window: caption, size, frame, colours, font, timer,
// modality, placement, and the keys that must not close it.
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "common/child.h"
#include "common/window_checks.h"
#include "highscores_test_support.h"

namespace {

using namespace hstest;

class HighscoresWindow : public THighscoresTest {};

TEST_F(HighscoresWindow, CreatedHiddenWithItsNameCaptionAndFixedClientSize) {
  TFHighscores window;
  EXPECT_EQ(window.objectName(), "FHighscores");
  EXPECT_EQ(window.windowTitle(), "Highscores");
  EXPECT_FALSE(window.isVisible());
  ExpectFixedClientSize(window, QSize(602, 215));
}

TEST_F(HighscoresWindow, TitleBarOffersOnlyTheCloseBox) {
  TFHighscores window;
  ExpectCloseBoxOnly(window);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(HighscoresWindow, UsesTheGameFontAndButtonFaceBackground) {
  TFHighscores window;
  EXPECT_EQ(window.font(), GameFont());
  EXPECT_EQ(window.font().pixelSize(), 11);
  EXPECT_FALSE(QFontInfo(window.font()).family().isEmpty());
  EXPECT_EQ(window.palette().color(QPalette::Window), ButtonFace());
  // Outside the table's box the picture is the background.
  EXPECT_TRUE(AllPixels(window.Picture(), QRect(0, 0, 602, 5), ButtonFace()));
  EXPECT_TRUE(AllPixels(window.Picture(), QRect(0, 210, 602, 5), ButtonFace()));
}

TEST_F(HighscoresWindow, TimerTicksEvery100MsAndIsStoppedAtCreation) {
  TFHighscores window;
  EXPECT_EQ(Child<QTimer>(window, "Timer")->interval(), 100);
  EXPECT_FALSE(Child<QTimer>(window, "Timer")->isSingleShot());
  EXPECT_FALSE(Child<QTimer>(window, "Timer")->isActive());
  EXPECT_FALSE(window.EntryPending());
}

TEST_F(HighscoresWindow, OpensModallyCentredOnTheScreen) {
  TFHighscores window;
  bool modal = false;
  QPoint offCentre;
  ShowScoresRunning(window, 0, 0, -1, [&] {
    modal = window.isModal() && QApplication::activeModalWidget() == &window;
    offCentre = window.frameGeometry().center() - window.screen()->availableGeometry().center();
    window.close();
  });
  EXPECT_TRUE(modal);
  EXPECT_LE(offCentre.manhattanLength(), 2);
}

// QDialog closes on Escape and lets Enter press a default button; here neither may end
// the window, in viewing or while a name is typed.
TEST_F(HighscoresWindow, EscapeAndEnterNeverCloseIt) {
  for (const int32_t seconds : {-1, 30}) {
    SCOPED_TRACE(seconds < 0 ? "viewing" : "typing");
    TFHighscores window;
    bool stayedOpen = false;
    const bool opened = ShowScoresRunning(window, seconds < 0 ? 0 : 2, seconds < 0 ? 0 : 5, seconds, [&] {
      QTest::keyClick(&window, Qt::Key_Escape);
      QTest::keyClick(&window, Qt::Key_Return);
      QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
      QTest::keyClick(&window, Qt::Key_Escape);
      stayedOpen = window.isVisible() && window.result() == 0;
      window.close();
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(stayedOpen);
  }
}

TEST_F(HighscoresWindow, CloseBoxEndsTheModalLoop) {
  TFHighscores window;
  const bool opened = ShowScoresRunning(window, 0, 0, -1, [&] { window.close(); });
  EXPECT_TRUE(opened);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
