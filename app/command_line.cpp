// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <string_view>

namespace {

// The installed command's name, used in messages whatever path started the program.
constexpr char CommandName[] = "vortell";

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// "-style" or "--style" -> "style"; anything that is no option ("x", "-", "--") -> empty.
std::string_view OptionWord(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return {};
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  return argument;
}

QString Shown(const char* argument) { return QString::fromLocal8Bit(argument ? argument : ""); }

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

std::optional<int> HandleCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") break;
    const std::string_view word = OptionWord(argument);
    if (word == "h" || word == "help") {
      PrintHelp();
      return 0;
    }
    if (word == "v" || word == "version") {
      Print(stdout, QString("%1 %2\n").arg(CommandName, VORTELL_VERSION));
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<int> RefuseArgumentsLeft(int argc, char** argv) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i] ? argv[i] : "";
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && !OptionWord(argument).empty()) {
      return UsageError(QString("unknown option '%1'").arg(Shown(argv[i])));
    } else {
      return UsageError(QString("unexpected argument '%1'").arg(Shown(argv[i])));
    }
  }
  return std::nullopt;
}
