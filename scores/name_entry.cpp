// SPDX-License-Identifier: MIT
#include "scores/name_entry.h"

// Takes keys and ticks while Running is set; CaretPhase alternates between 0 and 1 until Enter
// makes it -1, and the next Tick then ends the entry.
bool TNameEntry::IsNameCharacter(char32_t c) {
  return c == U' ' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

void TNameEntry::Start() {
  Typed.clear();
  CaretPhase = 0;
  Running = true;
}

TNameEntry::TState TNameEntry::State() const {
  // Running is tested first because CaretPhase is still -1 after the last tick.
  if (!Running) return TState::Entered;
  return CaretPhase < 0 ? TState::Ending : TState::Typing;
}

bool TNameEntry::Type(char32_t c, const std::function<bool(const std::string& longer)>& fits) {
  if (!Running || !IsNameCharacter(c)) return false;
  // A name character is ASCII, so one byte.
  const std::string longer = Typed + static_cast<char>(c);
  if (!fits(longer)) return false;
  Typed = longer;
  return true;
}

void TNameEntry::Backspace() {
  if (Running && !Typed.empty()) Typed.pop_back();
}

void TNameEntry::Enter() {
  if (Running) CaretPhase = -1;
}

TNameEntry::TTick TNameEntry::Tick() {
  if (!Running) return {false, true};
  // Read before the phase flips: ticks after Start give true, false, true as CaretPhase goes 0, 1,
  // 0.
  const bool caret = CaretPhase == 0;
  if (CaretPhase < 0) {
    Running = false;
  } else {
    CaretPhase = 1 - CaretPhase;
  }
  return {caret, !Running};
}
