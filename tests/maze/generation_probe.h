// SPDX-License-Identifier: MIT
#pragma once

// The maze tests' seam into one generation: single steps of a pass, and the
// working state, to read and to set up situations by hand. The only friend of
// TMazeGeneration; the game and the tools reach nothing of this.

#include <cstdint>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_generation.h"

class TMazeGenerationProbe {
 public:
  TMazeGenerationProbe(TMaze& state, uint16_t pathLen, uint16_t minCrossings, uint16_t lineBudget,
                       uint32_t seed)
      : Generation(state, pathLen, minCrossings, lineBudget, seed) {}

  // A whole generation, one pass of it, and the steps of a pass.
  TGenerationStats Run() { return Generation.Run(); }
  bool Pass() { return Generation.Pass(); }
  bool ResetDue() const { return Generation.ResetDue(); }
  void Reset() { Generation.Reset(); }
  void BeginLine() { Generation.BeginLine(); }
  void StartLine() { Generation.StartLine(); }
  void StartLineAt(const TMazePoint& p) { Generation.StartLineAt(p); }
  void CollectCandidates() { Generation.CollectCandidates(); }
  bool Move(uint8_t dir) { return Generation.Move(dir); }
  void Walk() { Generation.Walk(); }
  bool Scan() { return Generation.Scan(); }
  uint32_t Random(uint32_t n) { return Generation.Random(n); }
  int32_t RouteLength(int32_t lineIndex) { return Generation.RouteLength(lineIndex); }

  // The working state. The targets and the line index may be set by a test.
  TMaze& State() { return Generation.State; }
  uint16_t& PathLen() { return Generation.PathLen; }
  uint16_t& MinCrossings() { return Generation.MinCrossings; }
  uint16_t LineBudget() const { return Generation.LineBudget; }
  std::vector<TLine>& Lines() { return Generation.Lines; }
  int32_t& CurLine() { return Generation.CurLine; }
  int32_t FreeCount() const { return Generation.FreeCount; }
  int32_t ResetCount() const { return Generation.ResetCount; }
  const std::vector<uint8_t>& Candidates() const { return Generation.Candidates; }
  const std::vector<bool>& Shortcut() const { return Generation.Shortcut; }
  const std::vector<TLink>& Links() const { return Generation.Links; }
  int32_t RouteChecks() const { return Generation.RouteChecks; }

 private:
  TMazeGeneration Generation;
};
