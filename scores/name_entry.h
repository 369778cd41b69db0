// SPDX-License-Identifier: MIT
#pragma once

// A new record holder's name as it is typed, and the blinking caret after it: the rules
// of the highscores window's name entry, which the window draws and feeds with its keys
// and its timer's ticks.
//
// States: typing (from Start: keys are taken, the caret shows on every other tick,
// starting with the first); ending (Enter pressed: keys are still taken, and the next
// tick draws the name without a caret and is the last); entered (the name is final, no
// key is taken and no tick is due). An entry is entered until it starts.

#include <cstdint>
#include <functional>
#include <string>

class TNameEntry {
 public:
  enum class TState : uint8_t { Typing, Ending, Entered };

  // What a tick of the caret's timer draws.
  struct TTick {
    bool Caret;  // the caret after the name, this tick
    bool Last;   // the entry is entered now: no further tick is due
  };

  // The characters a name may hold: space, 0 to 9, A to Z and a to z. Plain ASCII, so
  // that the score file reads the same in any code page.
  static bool IsNameCharacter(char32_t c);

  // An empty name, typing, the caret due on the next tick.
  void Start();
  // Typing or ending.
  bool TakesKeys() const { return Running; }
  TState State() const;
  const std::string& Name() const { return Typed; }

  // Appends c while keys are taken, when it is a name character and fits says the
  // longer name still fits its cell. Returns whether the name grew.
  bool Type(char32_t c, const std::function<bool(const std::string& longer)>& fits);
  // Drops the last character while keys are taken; nothing when the name is empty.
  void Backspace();
  // Ends the name while keys are taken: the next tick is the last.
  void Enter();
  // The entry closes with its window, typed so far: entered.
  void Close() { Running = false; }

  // A tick of the caret's timer while keys are taken.
  TTick Tick();
  // Whether the last tick drew the caret, for a repaint in between.
  bool CaretShown() const { return CaretPhase == 1; }

 private:
  std::string Typed;        // 8-bit characters
  int32_t CaretPhase = -1;  // 0 or 1 while typing (the caret is drawn on ticks finding 0); -1 after Enter
  bool Running = false;     // keys are taken: typing or ending
};
