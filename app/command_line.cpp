// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

// The installed command's name, used in messages whatever path started the program.
constexpr char CommandName[] = "vortell";

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

int UsageError(const QString& error) {
  Print(stderr, QString("%1: %2\nTry '%1 --help' for more information.\n").arg(CommandName, error));
  return 2;
}

}  // namespace

std::optional<int> HandleCommandLine(int& argc, char** argv) {
  // No arguments: the game starts exactly as it always has, with no toolkit object yet.
  if (argc <= 1) return std::nullopt;

  // A core application opens no display; it lives only while the arguments are read.
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(CommandName);
  QCommandLineParser parser;
  // "-help" reads as "--help" and "-xyz" as one unknown option, not as -x -y -z.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      "VORTELL, a maze game: walk a random maze of two to four dimensions from the red\n"
      "start point to the green destination against the clock, one flat slice at a time.");
  // Not Qt's own help option: that one also offers --help-all with Qt's options, which
  // this program does not take.
  const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
  const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
  parser.addOption(help);
  parser.addOption(version);

  if (!parser.parse(QCoreApplication::arguments())) return UsageError(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) {
    return UsageError(QString("unexpected argument '%1'").arg(parser.positionalArguments().first()));
  }
  if (parser.isSet(help)) {
    // Qt names the program by the path it was started as; the errors and the manual
    // page call it by its command's name.
    QString helpText = parser.helpText();
    helpText.replace(QString("Usage: %1").arg(QCoreApplication::arguments().constFirst()),
                     QString("Usage: %1").arg(CommandName));
    Print(stdout, helpText);
    return 0;
  }
  if (parser.isSet(version)) {
    Print(stdout, QString("%1 %2\n").arg(CommandName, VORTELL_VERSION));
    return 0;
  }
  // Only "--", which ends the options and gives none: the game starts.
  return std::nullopt;
}
