#include "app/startup.h"

#include <QApplication>
#include <QIcon>

#include "app/about.h"
#include "app/help_dialog.h"
#include "app/params_dialog.h"
#include "app/wait_panel.h"
#include "game/main_window.h"
#include "scores/highscores_window.h"
#include "ui/fonts.h"

TWindows::TWindows()
    : FMain(std::make_unique<TFMain>()),
      FParams(std::make_unique<TFParams>()),
      FWait(std::make_unique<TFWait>()),
      FHighscores(std::make_unique<TFHighscores>()),
      FHelp(std::make_unique<TFHelp>()) {

  // Only the main window's closing ends the program.
  FParams->setAttribute(Qt::WA_QuitOnClose, false);
  FWait->setAttribute(Qt::WA_QuitOnClose, false);
  FHighscores->setAttribute(Qt::WA_QuitOnClose, false);
  FHelp->setAttribute(Qt::WA_QuitOnClose, false);
  WireMainWindow();
}

// Members go in reverse order of declaration, so the main window goes last.
TWindows::~TWindows() = default;

void TWindows::WireMainWindow() {
  TMainWindowLinks& links = FMain->Links;
  links.RunSettings = [this]() -> std::optional<TGameSettings> {
    if (FParams->exec() != QDialog::Accepted) return std::nullopt;
    return TGameSettings{FParams->Dims(), FParams->Size()};
  };
  links.ShowWait = [this](const QString& text) {
    FWait->show();
    FWait->SetMessage(text);
  };
  links.HideWait = [this] { FWait->hide(); };
  links.ShowScores = [this](uint8_t dims, uint8_t size, int32_t seconds) {
    FHighscores->ShowScores(dims, size, seconds);
  };
  links.ShowHelp = [this] { FHelp->exec(); };
  links.ShowAbout = [this] { ShowAbout(FMain.get()); };
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QString(":/icons/vortell-%1.png").arg(size), QSize(size, size));
  return icon;
}

int RunApplication(int& argc, char** argv) {
  QApplication application(argc, argv);
  // The title the task bar shows. Not setApplicationDisplayName: that would be
  // appended to every other window's caption.
  QApplication::setApplicationName("VORTELL");
  QApplication::setFont(GameFont());
  QApplication::setWindowIcon(ApplicationIcon());
  // Ties the windows to the desktop menu entry of the same name.
  QGuiApplication::setDesktopFileName("vortell");

  TWindows windows;
  windows.FMain->show();
  return QApplication::exec();
}
