// SPDX-License-Identifier: MIT
#include "app/display_failure.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One message Qt gave while the application object connected, kept to be passed on.
struct THeldMessage {
  QtMsgType Type;
  std::string File, Function, Category;
  int Line;
  QString Text;
};

// The handler in place before ours: Qt's default one unless another was installed
// (qInstallMessageHandler gives the default rather than null).
QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;

std::string Described(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value) return std::string(variable) + " unset";
  if (!*value) return std::string(variable) + " empty";
  return std::string(variable) + "=" + value;
}

[[noreturn]] void ExitForNoDisplay() {
  const std::string line = "vortell: cannot open a window: no display (" + Described("DISPLAY") + ", " +
                           Described("WAYLAND_DISPLAY") + ")\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  // Qt is half way through its constructor: end here, running no destructors.
  std::_Exit(1);
}

// Qt's only fatal message while it connects is that no platform plugin could start.
void HoldWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) ExitForNoDisplay();
  HeldMessages.push_back(THeldMessage{type, context.file ? context.file : "",
                                      context.function ? context.function : "",
                                      context.category ? context.category : "", context.line, text});
}

void PassOnHeldMessages() {
  for (const THeldMessage& held : HeldMessages) {
    const QMessageLogContext context(held.File.c_str(), held.Line, held.Function.c_str(),
                                     held.Category.c_str());
    PreviousHandler(held.Type, context, held.Text);
  }
  HeldMessages.clear();
}

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
  PreviousHandler = qInstallMessageHandler(HoldWhileConnecting);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(PreviousHandler);
  PassOnHeldMessages();
  return application;
}
