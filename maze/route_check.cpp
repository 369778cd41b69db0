// SPDX-License-Identifier: MIT
// The route length check of TMazeGeneration: a trace that compresses the part
// of the maze reachable from a line's first cell into links between junctions,
// and an exact shortest-route search over those links.

#include <algorithm>

#include "maze/maze_generation.h"
#include "maze/signed_index.h"

int32_t TMazeGeneration::RouteLength(int32_t lineIndex) {
  ++RouteChecks;
  const TLine& line = At(Lines, lineIndex);
  BeginCheck();
  MarkVisited(line.Points.back());
  TraceLine(lineIndex, 0, 0);
  return FindRoute(line.Points.front(), line.Points.back());
}

void TMazeGeneration::BeginCheck() {
  Links.clear();
  LinkNext.clear();
  Visited.clear();
  if (++TraceStamp == 0) {
    // After 2^32 checks: clear, so that no entry of an old check looks current.
    std::fill(VisitedStamp.begin(), VisitedStamp.end(), 0);
    std::fill(LinkHeadStamp.begin(), LinkHeadStamp.end(), 0);
    TraceStamp = 1;
  }
}

bool TMazeGeneration::IsVisited(const TMazePoint& p) const {
  return At(VisitedStamp, TMaze::FlatIndex(p)) == TraceStamp;
}

void TMazeGeneration::MarkVisited(const TMazePoint& p) {
  Visited.push_back(p);
  At(VisitedStamp, TMaze::FlatIndex(p)) = TraceStamp;
}

void TMazeGeneration::TraceLine(int32_t lineIndex, int32_t posIndex, int dir) {
  const TPointArray& points = At(Lines, lineIndex).Points;
  const auto count = static_cast<int32_t>(points.size());
  const TMazePoint start = At(points, posIndex);
  TMazePoint here = start;
  int32_t moves = dir == 0 ? 0 : 1;
  if (dir == 0) {
    dir = +1;  // the first cell examined is the start itself
  } else {
    posIndex += dir;
  }
  for (; posIndex >= 0 && posIndex < count; posIndex += dir) {
    here = At(points, posIndex);
    if (IsJunction(here)) {
      AddLink(start, here, moves);
      if (IsVisited(here)) return;
      MarkVisited(here);
      // Depth first: the lines listed before this one at the junction
      // are traced completely before this walk goes on.
      const TIntArray& listed = State.Lines(here);
      for (const int32_t other : listed) {
        if (other == lineIndex) {
          TraceLine(lineIndex, posIndex, dir);  // the stretch behind was just walked
        } else {
          const TPointArray& otherPoints = At(Lines, other).Points;
          const auto at = static_cast<int32_t>(std::find(otherPoints.begin(), otherPoints.end(), here) -
                                               otherPoints.begin());
          TraceLine(other, at, +1);
          TraceLine(other, at, -1);
        }
      }
      return;
    }
    ++moves;
  }
  // Ran off the line's end: the last increment counted no move.
  AddLink(start, here, moves - 1);
}

int32_t TMazeGeneration::FirstLinkAt(int cell) const {
  return At(LinkHeadStamp, cell) == TraceStamp ? At(LinkHead, cell) : -1;
}

int32_t TMazeGeneration::NextLinkAt(int32_t link, int cell) const {
  const TLink& l = At(Links, link);
  const int side = TMaze::FlatIndex(l.FromPos) == cell ? 0 : 1;
  return At(At(LinkNext, link), side);
}

void TMazeGeneration::AddLink(const TMazePoint& a, const TMazePoint& b, int32_t count) {
  if (SamePoint(a, b)) return;
  // Links never hold two links with the same ends, so the first match of
  // a scan over Links is the only link between a and b at a.
  const int cellA = TMaze::FlatIndex(a);
  const int cellB = TMaze::FlatIndex(b);
  for (int32_t l = FirstLinkAt(cellA); l >= 0; l = NextLinkAt(l, cellA)) {
    TLink& link = At(Links, l);
    if (SamePoint(link.FromPos, b) || SamePoint(link.ToPos, b)) {
      link.Moves = std::min(link.Moves, count);
      return;
    }
  }
  const auto index = static_cast<int32_t>(Links.size());
  Links.push_back(TLink{a, b, count});
  LinkNext.push_back({FirstLinkAt(cellA), FirstLinkAt(cellB)});
  for (const int cell : {cellA, cellB}) {
    At(LinkHeadStamp, cell) = TraceStamp;
    At(LinkHead, cell) = index;
  }
}

int32_t TMazeGeneration::FindRoute(const TMazePoint& from, const TMazePoint& target) {
  // Dijkstra's search with a bucket per distance: every link carries at
  // least one move, and distances above PathLen count as no route.
  const int32_t cap = PathLen + 1;
  if (++SearchStamp == 0) {
    std::fill(DistanceStamp.begin(), DistanceStamp.end(), 0);
    SearchStamp = 1;
  }
  if (Buckets.size() < SizeFor(cap)) Buckets.resize(SizeFor(cap));
  for (int32_t d = 0; d < cap; ++d) At(Buckets, d).clear();

  const int start = TMaze::FlatIndex(from);
  const int goal = TMaze::FlatIndex(target);
  At(DistanceStamp, start) = SearchStamp;
  At(Distance, start) = 0;
  Buckets[0].push_back(start);
  for (int32_t d = 0; d < cap; ++d) {
    const TIntArray& bucket = At(Buckets, d);
    for (size_t i = 0; i < bucket.size(); ++i) {
      const int cell = bucket[i];
      if (At(Distance, cell) != d) continue;  // reached more cheaply since it was queued
      if (cell == goal) return d;
      for (int32_t l = FirstLinkAt(cell); l >= 0; l = NextLinkAt(l, cell)) {
        const TLink& link = At(Links, l);
        const int far = TMaze::FlatIndex(link.FromPos) == cell ? TMaze::FlatIndex(link.ToPos)
                                                               : TMaze::FlatIndex(link.FromPos);
        const int32_t reach = d + link.Moves;
        if (reach >= cap) continue;
        const bool known = At(DistanceStamp, far) == SearchStamp;
        if (known && At(Distance, far) <= reach) continue;
        At(DistanceStamp, far) = SearchStamp;
        At(Distance, far) = reach;
        At(Buckets, reach).push_back(far);
      }
    }
  }
  return cap;
}
