// SPDX-License-Identifier: MIT
#pragma once

// The figure on the game's clock, worked out from the time elapsed since the game
// started. The clock used to be a label refreshed by a tick every 100 ms; it now sleeps
// until its figure changes, and shows at every moment what that tick would show:
// - the first tick comes 100 ms after the start; until then the label keeps what it held;
// - each tick shows the whole seconds elapsed, so from the first tick on the figure
//   changes only at whole seconds, every one of which is a tick of the 100 ms grid;
// - the figure stops at the longest time a score holds.
// Toolkit-free: the window that shows the figure owns the timer.

#include <chrono>
#include <cstdint>
#include <optional>

namespace ClockTicks {

using TElapsed = std::chrono::nanoseconds;

// The grid the figure follows; the first tick comes this long after the start.
inline constexpr std::chrono::milliseconds TickInterval{100};

// What a tick at `elapsed` shows: the whole seconds of its magnitude (a clock read
// backwards counts as far as forwards), at most TScoreEntry::MaxTime.
int64_t ShownSeconds(TElapsed elapsed);

// The elapsed time of the next tick of the grid, after `elapsed`, that shows a figure
// other than the one shown at `elapsed`: the first tick while `elapsed` is before it
// (a negative `elapsed` included), else the next whole second. None once the figure
// has reached its limit, which it never leaves.
std::optional<TElapsed> NextChange(TElapsed elapsed);

}  // namespace ClockTicks
