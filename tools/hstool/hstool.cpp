// SPDX-License-Identifier: MIT
// hstool: a maintainer's view of a player's hs.dat, and a way to write one.
//
//   hstool show FILE    "valid" or "rejected", then one JSON line per filled entry;
//                       exit 0 for a valid file, 1 for a rejected one.
//   hstool write FILE   reads JSON lines from standard input and saves them as a
//                       signed file; exit 0 when written, 1 when the file could not
//                       be written (it is then unchanged).
// A malformed line or argument exits 2 with a one-line message and writes nothing.

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "entry_json.h"
#include "scores/save_error.h"
#include "scores/score_store.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitRejectedOrUnwritten = 1;
constexpr int ExitMalformed = 2;

int Show(const std::string& file) {
  TScoreTable table;
  const bool valid = LoadScores(table, file);
  std::cout << (valid ? "valid" : "rejected") << "\n";
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      if (table.At(dims, size).Time >= 0) {
        std::cout << EntryToJsonLine(dims, size, table.At(dims, size)) << "\n";
      }
    }
  }
  return valid ? ExitOk : ExitRejectedOrUnwritten;
}

int Write(const std::string& file) {
  // Every line is checked before the file is touched.
  TScoreTable table;
  std::string line;
  for (int number = 1; std::getline(std::cin, line); ++number) {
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
