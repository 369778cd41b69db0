#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Median, 99th percentile and maximum of mazegen's "micros" per setting.

    tools/mazegen/timing.py build-release/tools/mazegen/mazegen [--count 1000] [--seed 1]

Runs mazegen --no-cells for each of the 24 settings and prints one table row
per setting (times in milliseconds), plus the resets and route checks.
"""
import argparse
import json
import subprocess


def percentile(sorted_values, fraction):
    """Nearest-rank percentile of an ascending list."""
    rank = max(1, -(-len(sorted_values) * fraction // 1))
    return sorted_values[int(rank) - 1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mazegen")
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--dims", type=int, nargs="*", default=[2, 3, 4])
    parser.add_argument("--sizes", type=int, nargs="*", default=list(range(3, 11)))
    args = parser.parse_args()
    print(f"{'dims':>4} {'size':>4} {'median ms':>10} {'p99 ms':>8} {'max ms':>8} "
          f"{'med resets':>10} {'max resets':>10} {'med checks':>10}")
    for dims in args.dims:
        for size in args.sizes:
            out = subprocess.run(
                [args.mazegen, "--dims", str(dims), "--size", str(size), "--seed", str(args.seed),
                 "--count", str(args.count), "--no-cells"],
                check=True, capture_output=True, text=True).stdout
            mazes = [json.loads(line) for line in out.splitlines()]
            micros = sorted(m["micros"] for m in mazes)
            resets = sorted(m["resets"] for m in mazes)
            checks = sorted(m["route_checks"] for m in mazes)
            print(f"{dims:>4} {size:>4} {percentile(micros, 0.5) / 1000:>10.3f} "
                  f"{percentile(micros, 0.99) / 1000:>8.3f} {micros[-1] / 1000:>8.3f} "
                  f"{percentile(resets, 0.5):>10} {resets[-1]:>10} {percentile(checks, 0.5):>10}",
                  flush=True)


if __name__ == "__main__":
    main()
