// SPDX-License-Identifier: MIT
#include "game/game_clock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "scores/score_table.h"

int32_t SecondsShown(TClock::duration elapsed) {
  // Whole seconds first: their count is far from the ends of int64_t, so its
  // magnitude is safe to take whatever a driven clock returns.
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  return static_cast<int32_t>(std::min<int64_t>(seconds < 0 ? -seconds : seconds, TScoreEntry::MaxTime));
}

std::optional<TClock::duration> NextFigureChange(TClock::duration elapsed) {
  using std::chrono::seconds;
  if (elapsed < ClockTickInterval) return ClockTickInterval;
  if (SecondsShown(elapsed) >= TScoreEntry::MaxTime) return std::nullopt;
  // elapsed is positive here, so the cast truncates down to the current second.
  return std::chrono::duration_cast<seconds>(elapsed) + seconds(1);
}

std::optional<std::chrono::milliseconds> SleepBeforeTick(TClock::duration elapsed) {
  using std::chrono::milliseconds;
  const std::optional<TClock::duration> next = NextFigureChange(elapsed);
  if (!next) return std::nullopt;
  const milliseconds wait = std::chrono::ceil<milliseconds>(*next - elapsed);
  return std::clamp(wait, milliseconds(1), milliseconds(std::chrono::seconds(1))) + milliseconds(1);
}

TGameClock::TGameClock(TClockSource source) : Source(std::move(source)) {
  if (!Source) throw std::invalid_argument("a game needs a clock");
}

void TGameClock::Start() {
  Started = Source();
  ShownThisGame = false;
}

int32_t TGameClock::Tick() {
  LastShown = SecondsShown(Source() - Started);
  ShownThisGame = true;
  return *LastShown;
}

std::optional<std::chrono::milliseconds> TGameClock::SleepBeforeTick() const {
  return ::SleepBeforeTick(Source() - Started);
}

int32_t TGameClock::Stop() {
  if (!ShownThisGame) return Tick();
  return *LastShown;
}
