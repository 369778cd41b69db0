// SPDX-License-Identifier: MIT
#include "maze/maze_generation.h"

#include <algorithm>

#include "maze/signed_index.h"

// Makes a maze by repeated passes, each laying one random line of passages and then checking the
// lines of the attempt for one whose shortest route between its ends is exactly PathLen moves. The
// grid's per-cell line lists tie the steps together: an empty list marks a free cell, and
// FreeCount falls as lines claim such cells. State.CurPos is the walker's position while a line
// grows and becomes the maze's start once a line is accepted. A pass resets the grid first when
// the line budget is used up or no free cell is left.
TMazeGeneration::TMazeGeneration(TMaze& state, uint16_t pathLen, uint16_t minCrossings, uint16_t lineBudget,
                                 uint32_t seed)
    : State(state),
      PathLen(pathLen),
      MinCrossings(minCrossings),
      LineBudget(lineBudget),
      // These values make the first pass reset the grid, and that reset
      // counts as the first.
      CurLine(lineBudget + 1),
      FreeCount(-1),
      ResetCount(0),
      Engine(seed),
      VisitedStamp(MaxCellCount, 0),
      LinkHeadStamp(MaxCellCount, 0),
      LinkHead(MaxCellCount, -1),
      DistanceStamp(MaxCellCount, 0),
      Distance(MaxCellCount, 0) {
  Candidates.reserve(2 * AxisCount);
}

TGenerationStats TMazeGeneration::Run() {
  while (!Pass()) {
  }
  // PathLen and MinCrossings are reported as the resets left them, so they can be lower than the
  // values asked for.
  return TGenerationStats{PathLen, MinCrossings, ResetCount, static_cast<int32_t>(Lines.size()), RouteChecks};
}

bool TMazeGeneration::Pass() {
  if (ResetDue()) Reset();
  BeginLine();
  StartLine();
  Walk();
  const bool accepted = Scan();
  ++CurLine;
  return accepted;
}

void TMazeGeneration::Reset() {
  State.ForEachCell(0, [this](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t& n) {
    return State.ClearCell(x, y, z, k, n);
  });
  FreeCount = State.CellCount();
  CurLine = 0;
  ++ResetCount;
  if (ResetCount % 10 == 0) {
    // Never below MazeDims: a shorter line cannot change every used
    // coordinate, and the call would never end.
    PathLen = static_cast<uint16_t>(std::max<int>(PathLen * 9 / 10, State.MazeDims));
    // No lower limit here: 5 becomes 4, and 1 becomes 0, after which crossings no longer rule out
    // a line.
    MinCrossings = static_cast<uint16_t>(MinCrossings * 9 / 10);
  }
}

void TMazeGeneration::BeginLine() {
  Lines.resize(SizeFor(CurLine + 1));
  Shortcut.resize(Lines.size());
  // After a reset the resize shrinks to one entry, which keeps its old value, so it must be
  // cleared by hand.
  Shortcut.back() = false;
  TLine& line = At(Lines, CurLine);
  line.Points.clear();
  line.Steps = 0;
  line.Crossings = 0;
}

void TMazeGeneration::StartLine() {
  const auto rank = static_cast<int32_t>(Random(static_cast<uint32_t>(FreeCount)));
  // The visitor called directly rather than through a member pointer, so
  // that this scan of up to all cells per line compiles to a plain loop.
  StartLineAt(State.ForEachCell(rank, [this](uint8_t x, uint8_t y, uint8_t z, uint8_t k, int32_t& n) {
    return State.NthFreeCell(x, y, z, k, n);
  }));
}

void TMazeGeneration::StartLineAt(const TMazePoint& p) {
  State.CurPos = p;
  At(Lines, CurLine).Points.push_back(p);
  State.Lines(p).push_back(CurLine);
  --FreeCount;
}

void TMazeGeneration::CollectCandidates() {
  Candidates.clear();
  const TMazePoint pos = State.CurPos;
  const uint8_t cell = State.Cell(pos);
  for (uint8_t d = 0; d < 2 * AxisCount; ++d) {
    const uint8_t axis = DirAxis(d);
    const int8_t sign = DirSign(d);
    if (axis >= State.MazeDims) continue;
    const int target = pos[axis] + sign;
    if (target < 0 || target > State.MazeSize - 1) continue;
    if (HasBit(cell, d)) continue;
    // Keeps the line from entering its own cells again; cells of other lines stay allowed and
    // become crossings.
    if (LineAtNeighbour(pos, axis, sign, static_cast<uint16_t>(CurLine))) continue;
    Candidates.push_back(d);
  }
}

bool TMazeGeneration::Move(uint8_t dir) {
  TLine& line = At(Lines, CurLine);
  State.CarvePassage(State.CurPos, DirAxis(dir), DirSign(dir), true);
  const TMazePoint here = State.CurPos;
  line.Points.push_back(here);
  BumpCount(line.Steps);
  TIntArray& listed = State.Lines(here);
  if (listed.empty()) {
    --FreeCount;
  } else {
    BumpCount(line.Crossings);
    for (const int32_t other : listed) BumpCount(At(Lines, other).Crossings);
  }
  listed.push_back(CurLine);
  return line.Steps == PathLen;
}

void TMazeGeneration::Walk() {
  for (;;) {
    CollectCandidates();
    if (Candidates.empty()) return;
    const uint8_t dir = Candidates[Random(static_cast<uint32_t>(Candidates.size()))];
    if (Move(dir)) return;
  }
}

bool TMazeGeneration::Scan() {
  bool accepted = false;
  // Earlier lines are tested again because the newest one may have raised their crossings.
  for (int32_t i = 0; i <= CurLine; ++i) {
    const TLine& line = At(Lines, i);
    if (line.Steps != PathLen || line.Crossings < MinCrossings) continue;
    if (!AllCoordsDiffer(line.Points.front(), line.Points.back(), State.MazeDims)) continue;
    if (At(Shortcut, i)) continue;
    const int32_t route = RouteLength(i);
    if (route < PathLen) At(Shortcut, i) = true;
    if (route != PathLen) continue;
    // No stop here: a later line that passes as well replaces these.
    State.CurPos = line.Points.front();
    State.EndPos = line.Points.back();
    accepted = true;
  }
  return accepted;
}

uint32_t TMazeGeneration::Random(uint32_t n) {
  // The product needs 64 bits: an engine value of 2147483648 with n = 6 gives 3.
  return static_cast<uint32_t>((static_cast<uint64_t>(Engine()) * n) >> 32);
}

bool TMazeGeneration::AllCoordsDiffer(const TMazePoint& a, const TMazePoint& b, uint8_t count) {
  // Only used axes are compared; the others are 0 in every cell and would always match.
  for (uint8_t axis = 0; axis < count; ++axis) {
    if (a[axis] == b[axis]) return false;
  }
  return true;
}

bool TMazeGeneration::LineAtNeighbour(TMazePoint pos, uint8_t axis, int8_t sign, uint16_t line) const {
  pos[axis] = static_cast<uint8_t>(pos[axis] + sign);
  const TIntArray& listed = State.Lines(pos);
  return std::find(listed.begin(), listed.end(), line) != listed.end();
}
