// SPDX-License-Identifier: MIT
#pragma once

// The clock of a game as the player sees it: the whole seconds since the start, shown
// at every tick, and the figure last shown as the time that a finish records.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

// Monotonic, so that a change of the wall clock (daylight saving time, a correction)
// neither adds to nor takes from the time played.
using TClock = std::chrono::steady_clock;
static_assert(TClock::is_steady);
// Where a game reads the time: the program hands in TClock::now, tests a clock they
// move by hand.
using TClockSource = std::function<TClock::time_point()>;

// The seconds the clock shows after `elapsed`: whole seconds, truncated toward zero,
// taken as a magnitude (a driven clock may run backwards), at most TScoreEntry::MaxTime.
int32_t SecondsShown(TClock::duration elapsed);

// When the figure changes. The clock used to be a label refreshed by a tick every 100 ms
// from the start; it now sleeps until its figure changes, and shows at every moment
// what that tick would show: the first tick comes ClockTickInterval after the start
// (until then the figure on show stays what it was); each tick shows SecondsShown, so
// from the first tick on the figure changes only at whole seconds, every one of which is
// a tick of the 100 ms grid; at TScoreEntry::MaxTime it stops.
inline constexpr std::chrono::milliseconds ClockTickInterval{100};

// The elapsed time of the next tick of that grid, after `elapsed`, that shows a figure
// other than the one shown at `elapsed`: the first tick while `elapsed` is before it (a
// negative one included), else the next whole second. None once the figure has reached
// its limit, which it never leaves.
std::optional<TClock::duration> NextFigureChange(TClock::duration elapsed);

// How long a timer that ticks the clock is to sleep at `elapsed` before the tick of the
// next change: rounded up to whole milliseconds, and one more, since a timer counts from
// the current whole millisecond and may fire up to one before the time asked, and a tick
// before the change would find the old figure and have to aim again. So the figure
// changes within a millisecond after its moment, never before. At most a second (and the
// one): a clock that a test moved backwards may put the change far off, and the tick
// then comes within a second anyway and aims again. None once the figure never changes.
std::optional<std::chrono::milliseconds> SleepBeforeTick(TClock::duration elapsed);

// The clock across the games of one window: each start begins a new reading, while
// the figure on show stays the last game's until the new game's first tick.
class TGameClock {
 public:
  // Throws std::invalid_argument for an empty source.
  explicit TGameClock(TClockSource source);

  // A new game: reads the start time. Nothing is shown for this game yet.
  void Start();
  // The figure to show now, which becomes the one on show.
  int32_t Tick();
  // The time a finish records: the figure last shown. Before this game's first tick
  // that figure belongs to an earlier game (or to none), so the clock is read once
  // more and its figure goes on show first.
  int32_t Stop();

  // SleepBeforeTick for the current game, read now.
  std::optional<std::chrono::milliseconds> SleepBeforeTick() const;

  // The figure on show: the last tick's, of this game or an earlier one; none before
  // the first tick of the first game.
  std::optional<int32_t> Shown() const { return LastShown; }
  TClock::time_point StartTime() const { return Started; }

 private:
  TClockSource Source;
  TClock::time_point Started{};
  std::optional<int32_t> LastShown;
  bool ShownThisGame = false;
};
