// SPDX-License-Identifier: MIT
#include "app/display_failure.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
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

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The platform plugin that failed: the one asked for, else the one Qt's plugin loader
// named in its report ("Could not load the Qt platform plugin "xcb" ..."); empty when
// neither says.
std::string FailedPlugin() {
  if (IsSet("QT_QPA_PLATFORM")) return std::getenv("QT_QPA_PLATFORM");
  for (const THeldMessage& held : HeldMessages) {
    if (held.Category != "qt.qpa.plugin") continue;
    const qsizetype open = held.Text.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : held.Text.indexOf(u'"', open + 1);
    if (close > open + 1) return held.Text.mid(open + 1, close - open - 1).toStdString();
  }
  return {};
}

void PassOnHeldMessages();

// Set when Qt's own options (-display, -platform) name where the window should go.
bool DisplayOptionGiven = false;

bool NamesADisplay(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--") break;
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == "-display" || argument.starts_with("-display=") || argument == "-platform" ||
        argument.starts_with("-platform=")) {
      return true;
    }
  }
  return false;
}

// Qt's only fatal message while it connects is that no platform plugin could start.
// Without any display to connect to, that is all there is to say; otherwise Qt's own
// lines tell what went wrong, and ours names what failed.
[[noreturn]] void ExitForFailedPlatform(const QMessageLogContext& context, const QString& text) {
  const std::string displays = Described("DISPLAY") + ", " + Described("WAYLAND_DISPLAY");
  std::string line = "vortell: cannot open a window: ";
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM") && !DisplayOptionGiven) {
    line += "no display (" + displays + ")\n";
  } else {
    const std::string plugin = FailedPlugin();
    PassOnHeldMessages();
    PreviousHandler(QtCriticalMsg, context, text);
    line += "Qt's platform plugin " + (plugin.empty() ? std::string() : "\"" + plugin + "\" ") + "failed (" +
            displays + ")\n";
  }
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  // Qt is half way through its constructor: end here, running no destructors.
  std::_Exit(1);
}

void HoldWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) ExitForFailedPlatform(context, text);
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
  DisplayOptionGiven = NamesADisplay(argc, argv);
  PreviousHandler = qInstallMessageHandler(HoldWhileConnecting);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(PreviousHandler);
  PassOnHeldMessages();
  return application;
}
