// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// The installed command's name, used in messages whatever path started the program.
constexpr char CommandName[] = "vortell";

// The options that QApplication takes out of the command line itself, as Qt 6 reads
// them: with one dash or two; the platform plugin's (-display, -geometry, -name, ...)
// are taken by the X11 one. Those marked WithEquals also take "-style=fusion".
struct TQtOption {
  std::string_view Name;
  bool TakesValue;
  bool WithEquals = false;
};

constexpr std::array QtOptions{
    TQtOption{"platform", true},
    TQtOption{"platformpluginpath", true},
    TQtOption{"platformtheme", true},
    TQtOption{"plugin", true},
    TQtOption{"qwindowgeometry", true},
    TQtOption{"qwindowicon", true},
    TQtOption{"qwindowtitle", true},
    TQtOption{"session", true},
    TQtOption{"style", true, true},
    TQtOption{"stylesheet", true, true},
    TQtOption{"qmljsdebugger", true, true},
    TQtOption{"display", true},
    TQtOption{"geometry", true},
    TQtOption{"title", true},
    TQtOption{"icon", true},
    TQtOption{"name", true},
    TQtOption{"visual", true},
    TQtOption{"reverse", false},
    TQtOption{"widgetcount", false},
    TQtOption{"testability", false},
    TQtOption{"nograb", false},
    TQtOption{"dograb", false},
};

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// What the arguments ask for, once all of them have been read.
struct TRequest {
  bool Help = false;
  bool Version = false;
  QString Error;  // the first fault; empty when there is none
};

// "-style" or "--style" -> "style"; anything that is no option -> empty.
std::string_view OptionWord(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return {};
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  return argument;
}

// The number of arguments a Qt option takes from `word` on: 1 for a flag or "name=value",
// 2 for "name value"; 0 when `word` names no Qt option.
int QtOptionLength(std::string_view word) {
  for (const TQtOption& option : QtOptions) {
    if (word == option.Name) return option.TakesValue ? 2 : 1;
    if (option.WithEquals && word.size() > option.Name.size() && word.starts_with(option.Name) &&
        word[option.Name.size()] == '=') {
      return 1;
    }
  }
  return 0;
}

TRequest ReadArguments(int argc, char** argv) {
  TRequest request;
  bool optionsEnded = false;
  for (int i = 1; i < argc && request.Error.isEmpty(); ++i) {
    const std::string_view argument = argv[i] ? argv[i] : "";
    const QString shown = QString::fromLocal8Bit(argument.data(), qsizetype(argument.size()));
    const std::string_view word = optionsEnded ? std::string_view{} : OptionWord(argument);
    if (word.empty()) {
      if (!optionsEnded && argument == "--") {
        optionsEnded = true;
      } else {
        request.Error = QString("unexpected argument '%1'").arg(shown);
      }
    } else if (word == "h" || word == "help") {
      request.Help = true;
    } else if (word == "v" || word == "version") {
      request.Version = true;
    } else if (const int length = QtOptionLength(word); length == 0) {
      request.Error = QString("unknown option '%1'").arg(shown);
    } else if (i + length > argc) {
      request.Error = QString("option '%1' needs a value").arg(shown);
    } else {
      i += length - 1;
    }
  }
  return request;
}

int UsageError(const QString& error) {
  Print(stderr, QString("%1: %2\nTry '%1 --help' for more information.\n").arg(CommandName, error));
  return 2;
}

void PrintHelp() {
  // Qt names the program in its usage line by the first argument it was given: it is
  // given the command's name, as the errors and the manual page call it.
  char name[] = "vortell";
  char* arguments[] = {name, nullptr};
  int count = 1;
  const QCoreApplication application(count, arguments);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "VORTELL, a maze game: walk a random maze of two to four dimensions from the red\n"
      "start point to the green destination against the clock, one flat slice at a time.");
  // Not Qt's own help option: that one also offers --help-all, which lists options that
  // this text does not explain.
  parser.addOption(QCommandLineOption({"h", "help"}, "Show this help and exit."));
  parser.addOption(QCommandLineOption({"v", "version"}, "Show the version and exit."));
  Print(stdout, parser.helpText());
}

}  // namespace

std::optional<int> HandleCommandLine(int& argc, char** argv) {
  // No arguments: the game starts exactly as it always has, with no toolkit object yet.
  if (argc <= 1) return std::nullopt;
  const TRequest request = ReadArguments(argc, argv);
  if (!request.Error.isEmpty()) return UsageError(request.Error);
  if (request.Help) {
    PrintHelp();
    return 0;
  }
  if (request.Version) {
    Print(stdout, QString("%1 %2\n").arg(CommandName, VORTELL_VERSION));
    return 0;
  }
  // Only Qt's own options, and "--", which ends the options: the game starts, and
  // QApplication takes Qt's options out of argv as it does in every Qt program.
  return std::nullopt;
}
