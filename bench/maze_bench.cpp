// SPDX-License-Identifier: MIT
// GenerateMaze for each of the 24 settings. One iteration generates the mazes
// of a fixed set of seeds, so every run measures the same mazes; "per_maze"
// is the mean wall time of one call.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "maze/maze.h"
#include "maze/maze_generator.h"

namespace {

constexpr uint32_t FirstSeed = 1;
constexpr uint32_t SeedCount = 100;

void BM_GenerateMaze(benchmark::State& benchState) {
  const auto dims = static_cast<uint8_t>(benchState.range(0));
  const auto size = static_cast<uint8_t>(benchState.range(1));
  const TGeneratorArgs args = GeneratorArgs(dims, size);
  TMaze game;
  game.MazeDims = dims;
  game.Resize(size);
  for (auto _ : benchState) {
    for (uint32_t seed = FirstSeed; seed < FirstSeed + SeedCount; ++seed) {
      // Not const: DoNotOptimize's const overload is deprecated from Google Benchmark 1.8 on.
      TGenerationStats stats = GenerateMaze(game, args.PathLen, args.MinCrossings, args.LineBudget, seed);
      benchmark::DoNotOptimize(stats);
    }
    benchmark::DoNotOptimize(game.EndPos);
  }
  benchState.counters["per_maze"] = benchmark::Counter(
      SeedCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void AllSettings(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"dims", "size"});
  for (int dims = 2; dims <= 4; ++dims) {
    for (int size = 3; size <= 10; ++size) bench->Args({dims, size});
  }
}

}  // namespace

BENCHMARK(BM_GenerateMaze)->Apply(AllSettings)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
