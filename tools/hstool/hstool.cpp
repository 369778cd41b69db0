// SPDX-License-Identifier: MIT
// hstool: a maintainer's view of a player's hs.dat, and a way to write one.
//
//   hstool show FILE    "valid", or "rejected: " and why, then one JSON line per
//                       filled entry; exit 0 for a valid file, 1 for a rejected one.
//   hstool write FILE   reads JSON lines from standard input and saves them as a
//                       signed file, as the game saves; exit 0 when written, 1 when
//                       the file could not be written (it is then unchanged).
// A malformed line or argument, or standard input that cannot be read, exits 2
// with a one-line message and writes nothing.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "entry_json.h"
#include "scores/save_error.h"
#include "scores/score_store.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitRejectedOrUnwritten = 1;
constexpr int ExitMalformed = 2;

std::string Why(TSignedFileVerdict verdict) {
  switch (verdict) {
    case TSignedFileVerdict::Valid:
      break;
    case TSignedFileVerdict::Missing:
      return "the file is missing";
    case TSignedFileVerdict::NotRegularFile:
      return "not a regular file";
    case TSignedFileVerdict::Unreadable:
      return "the file cannot be read";
    case TSignedFileVerdict::TooLarge:
      return "larger than " + std::to_string(MaxSignedFileBytes) + " bytes";
    case TSignedFileVerdict::NoLine:
      return "the file is empty";
    case TSignedFileVerdict::BadSignature:
      return "the signature does not match the entries";
    case TSignedFileVerdict::ForeignLink:
      return "a link on the way was made by another user";
  }
  return "valid";
}

int Show(const std::string& file) {
  TScoreTable table;
  TSignedFileVerdict verdict = TSignedFileVerdict::Valid;
  const bool valid = LoadScores(table, file, &verdict);
  std::cout << (valid ? "valid" : "rejected: " + Why(verdict)) << "\n";
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      if (table.At(dims, size).Time >= 0) {
        std::cout << EntryToJsonLine(dims, size, table.At(dims, size)) << "\n";
      }
    }
  }
  return valid ? ExitOk : ExitRejectedOrUnwritten;
}

// All of standard input, or nothing when it is closed or cannot be read (a directory):
// an empty table written then would replace the file by mistake.
std::optional<std::string> ReadStandardInput() {
  std::string data;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      std::cerr << "hstool: cannot read standard input: " << std::strerror(errno) << "\n";
      return std::nullopt;
    }
    if (got == 0) {
      return data;
    }
    data.append(buffer, static_cast<std::size_t>(got));
  }
}

int Write(const std::string& file) {
  const std::optional<std::string> input = ReadStandardInput();
  if (!input) {
    return ExitMalformed;
  }
  // Every line is checked before the file is touched.
  TScoreTable table;
  std::istringstream lines(*input);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty()) {
      continue;
    }
    try {
      ApplyJsonLine(table, line);
    } catch (const TEntryJsonError& error) {
      std::cerr << "hstool: line " << number << ": " << error.what() << "\n";
      return ExitMalformed;
    }
  }
  // Past a file size limit the write fails (EFBIG) and is reported like a full disk,
  // rather than SIGXFSZ ending the tool with the temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    SaveScores(table, file);
  } catch (const TScoreSaveError& error) {
    std::cerr << "hstool: " << error.what() << "\n";
    return ExitRejectedOrUnwritten;
  }
  return ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Shows and writes signed highscore files (hs.dat)."};
  app.require_subcommand(1);
  std::string file;
  CLI::App* show = app.add_subcommand("show", "Check FILE's signature and print its entries as JSON lines");
  show->add_option("FILE", file, "Highscore file")->required();
  CLI::App* write = app.add_subcommand("write", "Write JSON lines from standard input to FILE, signed");
  write->add_option("FILE", file, "Highscore file")->required();

  // CLI11 would answer a misspelt subcommand with "A subcommand is required".
  if (argc > 1 && argv[1][0] != '-' && std::string(argv[1]) != "show" && std::string(argv[1]) != "write") {
    std::cerr << "hstool: unknown subcommand \"" << argv[1] << "\": use show or write\n";
    return ExitMalformed;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {
      return app.exit(error);  // --help
    }
    std::cerr << "hstool: " << error.what() << "\n";
    return ExitMalformed;
  }
  return show->parsed() ? Show(file) : Write(file);
}
