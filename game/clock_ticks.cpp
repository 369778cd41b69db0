// SPDX-License-Identifier: MIT
#include "game/clock_ticks.h"

#include <algorithm>

#include "scores/score_table.h"

namespace ClockTicks {

using std::chrono::seconds;

int64_t ShownSeconds(TElapsed elapsed) {
  // Whole seconds first: their count is far from the ends of int64_t, so its magnitude
  // is safe to take whatever a clock returns.
  const int64_t whole = std::chrono::duration_cast<seconds>(elapsed).count();
  return std::min<int64_t>(whole < 0 ? -whole : whole, TScoreEntry::MaxTime);
}

std::optional<TElapsed> NextChange(TElapsed elapsed) {
  if (elapsed < TickInterval) return TickInterval;
  if (ShownSeconds(elapsed) >= TScoreEntry::MaxTime) return std::nullopt;
  // elapsed is positive here, so the cast truncates down to the current second.
  return std::chrono::duration_cast<seconds>(elapsed) + seconds(1);
}

}  // namespace ClockTicks
