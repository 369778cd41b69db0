// SPDX-License-Identifier: MIT
#include "maze_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <sstream>

TGameState MakeState(uint8_t dims, uint8_t size) {
  TGameState state;
  state.MazeDims = dims;
  state.Resize(size);
  return state;
}

int32_t BfsDistance(const TGameState& state, const TMazePoint& from, const TMazePoint& to, int32_t cap) {
  auto index = [](const TMazePoint& p) { return ((p.X * 10 + p.Y) * 10 + p.Z) * 10 + p.K; };
  std::vector<int32_t> distance(10000, -1);
  std::deque<TMazePoint> queue{from};
  distance[static_cast<size_t>(index(from))] = 0;
  while (!queue.empty()) {
    const TMazePoint here = queue.front();
    queue.pop_front();
    const int32_t d = distance[static_cast<size_t>(index(here))];
    if (here == to) return std::min(d, cap);
    if (d + 1 >= cap) continue;
    for (int bit = 0; bit < 8; ++bit) {
      if (((state.Cell(here) >> bit) & 1) == 0) continue;
      TMazePoint next = here;
      next[bit / 2] = static_cast<uint8_t>(next[bit / 2] + (bit % 2 == 1 ? 1 : -1));
      int32_t& seen = distance[static_cast<size_t>(index(next))];
      if (seen < 0) {
        seen = d + 1;
        queue.push_back(next);
      }
    }
  }
  return cap;
}

uint8_t MoveCode(char move) {
  const std::string_view letters = "LRDUOIBA";
  const auto at = letters.find(move);
  EXPECT_NE(at, std::string_view::npos) << "no such move letter: " << move;
  return static_cast<uint8_t>(at);
}

bool AddLine(TMazeGeneration& generation, const TMazePoint& start, std::string_view moves) {
  EXPECT_TRUE(generation.State.Lines(start).empty()) << "a line starts on a free cell: " << Text(start);
  generation.BeginLine();
  generation.StartLineAt(start);
  for (const char move : moves) {
    const uint8_t code = MoveCode(move);
    generation.CollectCandidates();
    const auto& open = generation.Candidates;
    EXPECT_NE(std::find(open.begin(), open.end(), code), open.end())
        << "move " << move << " is not open to the walk at " << Text(generation.State.CurPos);
    generation.Move(code);
  }
  const bool accepted = generation.Scan();
  ++generation.CurLine;
  return accepted;
}

std::string Picture(const TGameState& state) {
  std::ostringstream out;
  const int size = state.MazeSize;
  for (int y = size - 1; y >= 0; --y) {
    out << '+';
    for (int x = 0; x < size; ++x)
      out << (HasBit(state.Cell(P(static_cast<uint8_t>(x), static_cast<uint8_t>(y))), 3) ? "   +" : "---+");
    out << "\n|";
    for (int x = 0; x < size; ++x) {
      const TMazePoint p = P(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      const char mark = p == state.CurPos ? 'S' : p == state.EndPos ? 'E' : ' ';
      out << ' ' << mark << ' ' << (HasBit(state.Cell(p), 1) ? ' ' : '|');
    }
    out << '\n';
  }
  out << '+';
  for (int x = 0; x < size; ++x) out << "---+";
  out << '\n';
  return out.str();
}

std::string Text(const TMazePoint& p) {
  std::ostringstream out;
  out << '(' << int{p.X} << ", " << int{p.Y} << ", " << int{p.Z} << ", " << int{p.K} << ')';
  return out.str();
}
