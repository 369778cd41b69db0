// SPDX-License-Identifier: MIT
// mazegen --dims D --size S --seed N --count C [--no-cells]
// Generates C mazes, maze j from seed N + j (modulo 2^32), and prints one JSON
// object per maze and line: the setting, the seed, start and end, the targets
// in force at acceptance, the counters, the wall time of the generation in
// microseconds and, unless --no-cells, the cell bytes in visiting order.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "maze/maze.h"
#include "maze/maze_generator.h"

namespace {

nlohmann::json PointJson(const TMazePoint& p) { return nlohmann::json::array({p.X, p.Y, p.Z, p.K}); }

nlohmann::json MazeJson(TMaze& state, uint32_t seed, bool withCells) {
  const TGeneratorArgs args = GeneratorArgs(state.MazeDims, state.MazeSize);
  const auto begin = std::chrono::steady_clock::now();
  const TGenerationStats stats = GenerateMaze(state, args.PathLen, args.MinCrossings, args.LineBudget, seed);
  const auto end = std::chrono::steady_clock::now();
  nlohmann::json maze{
      {"dims", state.MazeDims},
      {"size", state.MazeSize},
      {"seed", seed},
      {"start", PointJson(state.CurPos)},
      {"end", PointJson(state.EndPos)},
      {"path_len", stats.PathLen},
      {"min_crossings", stats.MinCrossings},
      {"resets", stats.Resets},
      {"lines", stats.Lines},
      {"route_checks", stats.RouteChecks},
      {"micros", std::chrono::duration_cast<std::chrono::microseconds>(end - begin).count()},
  };
  if (withCells) {
    nlohmann::json cells = nlohmann::json::array();
    state.ForEachCell(0, [&](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t&) {
      cells.push_back(state.Cell(TMazePoint{x, y, z, k}));
      return false;
    });
    maze["cells"] = std::move(cells);
  }
  return maze;
}

}  // namespace

// CLI11 reads an empty text as the number 0.
const CLI::Validator NonEmpty(
    [](const std::string& text) {
      return text.empty() ? std::string("an empty value is no number") : std::string();
    },
    "", "non-empty");

int main(int argc, char** argv) {
  CLI::App app{"Generates seeded mazes and prints one JSON object per line."};
  int dims = 0;
  int size = 0;
  uint32_t seed = 0;
  uint32_t count = 0;
  bool noCells = false;
  app.add_option("--dims", dims, "axes of the maze")->required()->check(NonEmpty)->check(CLI::Range(2, 4));
  app.add_option("--size", size, "cells per axis")->required()->check(NonEmpty)->check(CLI::Range(3, 10));
  app.add_option("--seed", seed, "seed of the first maze")->required()->check(NonEmpty);
  app.add_option("--count", count, "number of mazes")
      ->required()
      ->check(NonEmpty)
      ->check(CLI::Range(uint32_t{1}, std::numeric_limits<uint32_t>::max()));
  app.add_flag("--no-cells", noCells, "leave out the cell bytes");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "usage: mazegen --dims 2..4 --size 3..10 --seed N --count C [--no-cells]: " << e.what()
              << '\n';
    return 2;
  }

  TMaze state;
  state.MazeDims = static_cast<uint8_t>(dims);
  state.Resize(static_cast<uint8_t>(size));
  for (uint32_t j = 0; j < count; ++j) std::cout << MazeJson(state, seed + j, !noCells).dump() << '\n';
  return 0;
}
