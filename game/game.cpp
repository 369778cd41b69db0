// SPDX-License-Identifier: MIT
#include "game/game.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "maze/maze_generator.h"

namespace {

// Holds one maze with the player's place in it and carries a game through its states: NewMaze
// leaves a maze waiting, Begin sets Running and starts the clock, and GiveUp or a TryMove onto
// EndPos clears Running again. Running gates moves, ticks and new mazes, while views and open ways
// depend on the maze and not on a game. Arrows become axis steps through a view's pair of axes,
// and a step is open when the cell has the bit for its direction.
bool SaneMaze(const TMaze& maze) {
  if (maze.MazeDims == 0) return true;
  return maze.MazeDims >= MinMazeDims && maze.MazeDims <= MaxMazeDims && maze.MazeSize >= MinMazeSize &&
         maze.MazeSize <= MaxMazeSize && maze.ArraySize() >= maze.MazeSize;
}

}  // namespace

TGame::TGame(TClockSource clock) : Clock(std::move(clock)) {}

TGame::TGame(TClockSource clock, const TMaze& maze, uint8_t view, bool playing)
    : Grid(maze), View(view), Running(playing), Clock(std::move(clock)) {
  // InMaze and Offers read Grid, which the initialiser list has already filled. Without a maze
  // Offers refuses every view, so noMaze exempts that test and only the range of view counts.
  const bool noMaze = maze.MazeDims == 0;
  const bool placed = noMaze || (InMaze(maze.CurPos) && InMaze(maze.EndPos));
  const bool viewShown = view < ViewAxes.size() && (noMaze || Offers(view));
  if (!SaneMaze(maze) || !placed || !viewShown || (noMaze && playing)) {
    throw std::invalid_argument("no game can be in this state");
  }
  if (Running) Clock.Start();
}

bool TGame::NewMaze(const TGameSettings& settings, uint32_t seed) {
  if (!CanStart()) return false;
  const TGeneratorArgs args = GeneratorArgs(settings.Dims, settings.Size);  // checks the settings
  Grid.MazeDims = settings.Dims;
  Grid.Resize(settings.Size);  // sets MazeSize; the generator clears the cells it uses
  GenerateMaze(Grid, args.PathLen, args.MinCrossings, args.LineBudget, seed);
  View = 0;
  // Running is still false here, so another NewMaze before Begin simply replaces the waiting maze.
  MazeWaiting = true;
  return true;
}

bool TGame::Begin() {
  if (!MazeWaiting) return false;
  MazeWaiting = false;
  Running = true;
  Clock.Start();
  return true;
}

TAxisStep TGame::ArrowStep(TArrow arrow, uint8_t view) {
  const auto [first, second] = ViewAxes.at(view);
  switch (arrow) {
    case TArrow::Left:
      return {first, -1};
    case TArrow::Up:
      return {second, +1};
    case TArrow::Right:
      return {first, +1};
    case TArrow::Down:
      break;
  }
  return {second, -1};
}

std::vector<TArrow> TGame::OpenWays() const {
  std::vector<TArrow> ways;
  if (Grid.MazeDims == 0 || !Grid.InArrays(Grid.CurPos)) return ways;
  const uint8_t cell = Grid.Cell(Grid.CurPos);
  for (const TArrow arrow : {TArrow::Left, TArrow::Right, TArrow::Up, TArrow::Down}) {
    const TAxisStep step = ArrowStep(arrow);
    if (HasBit(cell, DirCode(step.Axis, step.Sign))) ways.push_back(arrow);
  }
  return ways;
}

TMoveResult TGame::TryMove(uint8_t axis, int8_t sign) {
  TMazePoint& pos = Grid.CurPos;
  // From and To are copied now, because pos refers to the player's cell in Grid and changes with
  // the move.
  TMoveResult result{TMoveOutcome::Ignored, pos, pos, 0};
  if (!Running || axis >= AxisCount || (sign != 1 && sign != -1)) return result;
  // A passage of a generated maze never leads out of the grid, so an open bit is a
  // valid step; a state handed in may break that, and such a step counts as a wall.
  TMazePoint next = pos;
  // A step down from 0 wraps to 255, which InMaze then rejects as beyond the maze's extent.
  next[axis] = static_cast<uint8_t>(next[axis] + sign);
  if (!HasBit(Grid.Cell(pos), DirCode(axis, sign)) || !InMaze(next)) {
    result.Outcome = TMoveOutcome::Wall;
    return result;
  }
  pos = next;
  result.To = pos;
  result.Outcome = TMoveOutcome::Moved;
  if (SamePoint(pos, Grid.EndPos)) {
    Running = false;
    result.Seconds = Clock.Stop();
    result.Outcome = TMoveOutcome::Finished;
  }
  return result;
}

bool TGame::GiveUp() {
  if (!Running) return false;
  // The clock needs no call: Tick no longer reads it once Running is false, so the figure on show
  // stays.
  Running = false;
  return true;
}

bool TGame::ViewOffered(uint8_t view, uint8_t mazeDims) {
  // Axes count from 0, so a view of axes 0 and 2 needs mazeDims of at least 3.
  return view < ViewAxes.size() && mazeDims > ViewAxes[view].first && mazeDims > ViewAxes[view].second;
}

bool TGame::SelectView(uint8_t view) {
  if (!Offers(view)) return false;
  View = view;
  return true;
}

std::optional<int32_t> TGame::Tick() {
  // Without this check a tick arriving after the finish would move the figure on past the recorded
  // time.
  if (!Running) return std::nullopt;
  return Clock.Tick();
}

std::optional<std::chrono::milliseconds> TGame::SleepBeforeTick() const {
  if (!Running) return std::nullopt;
  return Clock.SleepBeforeTick();
}

std::string TGame::PosToText(const TMazePoint& pos) const {
  std::string letters;
  std::string numbers;
  for (int axis = 0; axis < std::min<int>(Grid.MazeDims, AxisCount); ++axis) {
    if (axis > 0) {
      letters += ", ";
      numbers += ", ";
    }
    letters += AxisLetters[axis];
    numbers += std::to_string(pos[axis] + 1);
  }
  return "(" + letters + ") = (" + numbers + ")";
}

bool TGame::InMaze(const TMazePoint& p) const {
  for (int axis = 0; axis < AxisCount; ++axis) {
    // An axis the maze lacks has extent 1, so its coordinate must be 0: with 2 axes of size 5, (4,
    // 4, 0, 0) is inside and (4, 4, 1, 0) is not. TryMove therefore answers Wall to a step along
    // such an axis.
    const int extent = axis < Grid.MazeDims ? Grid.MazeSize : 1;
    if (p[axis] >= extent) return false;
  }
  return true;
}
