// The route length check of TMazeGeneration: a trace that compresses the part
// of the maze reachable from a line's first cell into links between junctions,
// and an exact shortest-route search over those links.

#include <algorithm>
#include <limits>

#include "maze/maze_generation.h"

int32_t TMazeGeneration::RouteLength(int32_t lineIndex) {
    ++RouteChecks;
    const TLine& line = Lines[static_cast<size_t>(lineIndex)];
    Links.clear();
    Visited.assign(1, line.Points.back());
    TraceLine(lineIndex, 0, 0);
    Visited.clear();
    return FindRoute(line.Points.front(), line.Points.back());
}

void TMazeGeneration::TraceLine(int32_t lineIndex, int32_t posIndex, int dir) {
    const TPointArray& points = Lines[static_cast<size_t>(lineIndex)].Points;
    const int32_t count = static_cast<int32_t>(points.size());
    const TMazePoint start = points[static_cast<size_t>(posIndex)];
    TMazePoint here = start;
    int32_t moves = dir == 0 ? 0 : 1;
    if (dir == 0)
        dir = +1;  // the first cell examined is the start itself
    else
        posIndex += dir;
    for (; posIndex >= 0 && posIndex < count; posIndex += dir) {
        here = points[static_cast<size_t>(posIndex)];
        if (IsJunction(here)) {
            AddLink(start, here, moves);
            if (std::find(Visited.begin(), Visited.end(), here) != Visited.end())
                return;
            Visited.push_back(here);
            // The list is not changed during the trace; index it since the
            // recursive calls append to Visited and Links only.
            const TIntArray& listed = State.Lines(here);
            for (size_t j = 0; j < listed.size(); ++j) {
                const int32_t other = listed[j];
                if (other == lineIndex) {
                    TraceLine(lineIndex, posIndex, dir);
                } else {
                    const TPointArray& otherPoints = Lines[static_cast<size_t>(other)].Points;
                    const auto at = static_cast<int32_t>(
                        std::find(otherPoints.begin(), otherPoints.end(), here) - otherPoints.begin());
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

void TMazeGeneration::AddLink(const TMazePoint& a, const TMazePoint& b, int32_t count) {
    if (SamePoint(a, b))
        return;
    for (TLink& link : Links) {
        if ((SamePoint(link.FromPos, a) && SamePoint(link.ToPos, b)) ||
            (SamePoint(link.FromPos, b) && SamePoint(link.ToPos, a))) {
            link.Moves = std::min(link.Moves, count);
            return;
        }
    }
    Links.push_back(TLink{a, b, count});
}

int32_t TMazeGeneration::FindRoute(const TMazePoint& from, const TMazePoint& target) {
    const int32_t cap = PathLen + 1;
    TPointArray nodes{from};
    auto nodeOf = [&nodes](const TMazePoint& p) {
        const auto it = std::find(nodes.begin(), nodes.end(), p);
        if (it != nodes.end())
            return static_cast<size_t>(it - nodes.begin());
        nodes.push_back(p);
        return nodes.size() - 1;
    };
    std::vector<std::pair<size_t, size_t>> ends;
    for (const TLink& link : Links)
        ends.emplace_back(nodeOf(link.FromPos), nodeOf(link.ToPos));
    const size_t goal = nodeOf(target);
    std::vector<int32_t> dist(nodes.size(), cap);
    std::vector<bool> done(nodes.size(), false);
    dist[0] = 0;
    for (;;) {
        size_t best = nodes.size();
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!done[i] && dist[i] < cap && (best == nodes.size() || dist[i] < dist[best]))
                best = i;
        if (best == nodes.size())
            return cap;
        if (best == goal)
            return dist[best];
        done[best] = true;
        for (size_t l = 0; l < Links.size(); ++l) {
            size_t far = nodes.size();
            if (ends[l].first == best)
                far = ends[l].second;
            else if (ends[l].second == best)
                far = ends[l].first;
            if (far != nodes.size())
                dist[far] = std::min(dist[far], std::min(cap, dist[best] + Links[l].Moves));
        }
    }
}
