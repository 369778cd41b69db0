// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <QApplication>
#include <QIcon>

#include "app/display_failure.h"
#include "app/session_end.h"
#include "ui/fonts.h"
#include "windows/about.h"
#include "windows/help_dialog.h"
#include "windows/highscores_window.h"
#include "windows/main_window.h"
#include "windows/params_dialog.h"
#include "windows/wait_panel.h"

// Every other window has the main window as its parent: the window system then makes
// each one transient for it (kept above it, no task bar entry of its own, placed against
// it where the compositor places windows). A parent also deletes its children, but
// these are members declared after FMain, so they are destroyed before it and leave
// its list of children on their own.
TWindows::TWindows()
    : FMain(std::make_unique<TFMain>()),
      FParams(std::make_unique<TFParams>(FMain.get())),
      FWait(std::make_unique<TFWait>(FMain.get())),
      FHighscores(std::make_unique<TFHighscores>(FMain.get())),
      FHelp(std::make_unique<TFHelp>(FMain.get())) {
  // Only the main window's closing ends the program.
  FParams->setAttribute(Qt::WA_QuitOnClose, false);
  FWait->setAttribute(Qt::WA_QuitOnClose, false);
  FHighscores->setAttribute(Qt::WA_QuitOnClose, false);
  FHelp->setAttribute(Qt::WA_QuitOnClose, false);
  WireMainWindow();
}

// Members go in reverse order of declaration, so the main window goes last.
TWindows::~TWindows() = default;

// When a modal window closes without a window manager, nothing hands the keyboard back
// to the window below, parent or not: the main window takes it back, since its keys
// are the game.
void TWindows::ReturnToMain() {
  if (FMain->isVisible()) FMain->activateWindow();
}

void TWindows::WireMainWindow() {
  TMainWindowLinks& links = FMain->Links;
  links.RunSettings = [this]() -> std::optional<TGameSettings> {
    const bool accepted = FParams->exec() == QDialog::Accepted;
    ReturnToMain();
    if (!accepted) return std::nullopt;
    return TGameSettings{FParams->Dims(), FParams->Size()};
  };
  links.ShowWait = [this](const QString& text) {
    FWait->show();
    FWait->SetMessage(text);
  };
  links.HideWait = [this] { FWait->hide(); };
  links.ShowScores = [this](uint8_t dims, uint8_t size, int32_t seconds) {
    FHighscores->ShowScores(dims, size, seconds);
    ReturnToMain();
  };
  links.ShowHelp = [this] {
    FHelp->exec();
    ReturnToMain();
  };
  links.ShowAbout = [this] {
    ShowAbout(FMain.get());
    ReturnToMain();
  };
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QString(":/icons/vortell-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

int RunApplication(int& argc, char** argv, const std::function<void(TWindows&)>& started) {
  const std::unique_ptr<QApplication> application = OpenApplication(argc, argv);
  // The title the task bar shows. Not setApplicationDisplayName: that would be
  // appended to every other window's caption.
  QApplication::setApplicationName("VORTELL");
  QApplication::setFont(GameFont());
  QApplication::setWindowIcon(ApplicationIcon());
  // Ties the windows to the desktop menu entry of the same name (the Wayland app id).
  QGuiApplication::setDesktopFileName(VORTELL_APP_ID);

  TWindows windows;
  const TSessionEnd sessionEnd(*windows.FHighscores);
  windows.FMain->show();
  // The game is played from the keyboard: take it from the start, window manager or not.
  windows.FMain->activateWindow();
  if (started) started(windows);
  return QApplication::exec();
}
