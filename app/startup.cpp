#include "app/startup.h"

#include <QApplication>

#include "app/params_dialog.h"
#include "app/wait_panel.h"
#include "game/main_window.h"
#include "ui/fonts.h"

TWindows::TWindows()
    : FMain(std::make_unique<TFMain>()),
      FParams(std::make_unique<TFParams>()),
      FWait(std::make_unique<TFWait>()) {
  // FHighscores, then FHelp, are created here once they exist.

  // Only the main window's closing ends the program.
  FParams->setAttribute(Qt::WA_QuitOnClose, false);
  FWait->setAttribute(Qt::WA_QuitOnClose, false);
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
  // links.ShowScores: FHighscores->ShowScores(dims, size, seconds), with FHighscores.
  // links.ShowHelp: FHelp->exec(), with FHelp; links.ShowAbout: the about message.
}

int RunApplication(int& argc, char** argv) {
  QApplication application(argc, argv);
  // The title the task bar shows. Not setApplicationDisplayName: that would be
  // appended to every other window's caption.
  QApplication::setApplicationName("VORTELL");
  QApplication::setFont(GameFont());

  TWindows windows;
  windows.FMain->show();
  return QApplication::exec();
}
