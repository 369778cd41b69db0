// SPDX-License-Identifier: MIT
#pragma once

// The working state of one call of GenerateMaze and the routines that share
// it: the walk that makes lines, the acceptance scan and the route length
// check. The game and the tools only construct it and Run it; the tests drive
// single steps and build situations by hand through TMazeGenerationProbe
// (tests/maze), the one class that sees the rest.

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_generator.h"

// One line: a random walk that never enters a cell twice.
struct TLine {
  TPointArray Points;     // in walking order; consecutive cells joined by a passage it opened
  uint8_t Steps = 0;      // moves made: Points.size() - 1
  uint8_t Crossings = 0;  // crossings that concern this line, held at 255 (see BumpCount)
};

// An undirected stretch of Moves moves (at least 1) between two cells that are
// junctions or line ends.
struct TLink {
  TMazePoint FromPos;
  TMazePoint ToPos;
  int32_t Moves;
};

class TMazeGeneration {
 public:
  // Seeds the random source and sets the counters so that the first pass
  // resets the grid.
  TMazeGeneration(TMaze& state, uint16_t pathLen, uint16_t minCrossings, uint16_t lineBudget, uint32_t seed);

  // Makes lines until one is accepted; CurPos and EndPos are then its ends.
  TGenerationStats Run();

  static bool AllCoordsDiffer(const TMazePoint& a, const TMazePoint& b, uint8_t count);

 private:
  friend class TMazeGenerationProbe;

  // One pass: reset when due, one new line, the scan. True when a line was
  // accepted.
  bool Pass();

  // The steps of a pass.
  bool ResetDue() const { return CurLine > LineBudget || FreeCount == 0; }
  void Reset();                           // clears the grid, may lower the targets
  void BeginLine();                       // Lines gets CurLine + 1 entries
  void StartLine();                       // a random free cell
  void StartLineAt(const TMazePoint& p);  // precondition: p is a free cell
  void CollectCandidates();               // the directions open to the next move
  bool Move(uint8_t dir);                 // one move; true when Steps reached PathLen
  void Walk();                            // moves until no candidate is left or PathLen is reached
  bool Scan();                            // the acceptance scan over lines 0..CurLine

  // Uniform in 0..n-1 for n >= 1: (engine() * n) >> 32.
  uint32_t Random(uint32_t n);

  // The caller guarantees that the neighbour lies inside the grid.
  bool LineAtNeighbour(TMazePoint pos, uint8_t axis, int8_t sign, uint16_t line) const;

  // The route length check: the moves of the shortest route through the
  // maze from the first to the last cell of line lineIndex, or PathLen + 1
  // when there is none of at most PathLen moves. Reads the grid and Lines,
  // changes neither.
  int32_t RouteLength(int32_t lineIndex);
  // Walks line lineIndex from posIndex in direction dir (-1, +1; 0 only for
  // the first call) and records the stretches between junctions in Links.
  void TraceLine(int32_t lineIndex, int32_t posIndex, int dir);
  // Records the stretch a-b of count moves, keeping the smaller count when
  // a link between the same two cells exists.
  void AddLink(const TMazePoint& a, const TMazePoint& b, int32_t count);
  // The exact length of the shortest route over Links from `from` to
  // `target`, capped at PathLen + 1.
  int32_t FindRoute(const TMazePoint& from, const TMazePoint& target);

  bool IsJunction(const TMazePoint& p) const { return State.Lines(p).size() >= 2; }

  // Starts a new check: empty Links and Visited, and stale lookup tables.
  void BeginCheck();
  bool IsVisited(const TMazePoint& p) const;
  void MarkVisited(const TMazePoint& p);
  // The first link at the cell with flat index `cell`, -1 when none, and the
  // one after `link` at that cell.
  int32_t FirstLinkAt(int cell) const;
  int32_t NextLinkAt(int32_t link, int cell) const;

  TMaze& State;
  uint16_t PathLen;
  uint16_t MinCrossings;
  uint16_t LineBudget;

  std::vector<TLine> Lines;
  int32_t CurLine;
  int32_t FreeCount;
  int32_t ResetCount;
  std::vector<uint8_t> Candidates;
  // Per line of the attempt: the route check found a route shorter than
  // PathLen. Passages are only added during an attempt, so such a line
  // fails every later check of the attempt, and the scan skips the check.
  std::vector<bool> Shortcut;
  std::vector<TLink> Links;  // written only by RouteLength and AddLink
  TPointArray Visited;
  int32_t RouteChecks = 0;

  std::mt19937 Engine;

  // Lookup tables of the check, indexed by TMaze::FlatIndex. An entry
  // counts only while its stamp equals the current one, so a new check or
  // search needs no clearing. They make the trace's Visited test, AddLink's
  // search for a link and the route search constant-time per step; the
  // results are those of scanning the lists.
  uint32_t TraceStamp = 0;
  uint32_t SearchStamp = 0;
  std::vector<uint32_t> VisitedStamp;
  std::vector<uint32_t> LinkHeadStamp;
  std::vector<int32_t> LinkHead;
  std::vector<std::array<int32_t, 2>> LinkNext;  // per link: next link at FromPos, at ToPos
  std::vector<uint32_t> DistanceStamp;
  std::vector<int32_t> Distance;
  std::vector<TIntArray> Buckets;  // cells by tentative distance
};

// Steps and Crossings are unsigned bytes. A count that would pass 255 stays at
// 255 instead of wrapping to 0, so a line never looks less crossed than it is.
inline void BumpCount(uint8_t& count) {
  if (count < 255) ++count;
}
