// SPDX-License-Identifier: MIT
// The name entry of a new record holder: which characters it takes, how the caret
// blinks, and how Enter and the close end it.

#include "scores/name_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TState = TNameEntry::TState;

bool AlwaysFits(const std::string&) { return true; }

TNameEntry Started() {
  TNameEntry entry;
  entry.Start();
  return entry;
}

void TypeText(TNameEntry& entry, const std::string& text) {
  for (char c : text) entry.Type(static_cast<unsigned char>(c), AlwaysFits);
}

TEST(NameEntry, TakesNothingUntilItStarts) {
  TNameEntry entry;
  EXPECT_EQ(entry.State(), TState::Entered);
  EXPECT_FALSE(entry.TakesKeys());
  EXPECT_FALSE(entry.Type(U'a', AlwaysFits));
  entry.Enter();
  EXPECT_EQ(entry.State(), TState::Entered);
  EXPECT_EQ(entry.Name(), "");
}

// Every character from 0 to 0x24F, and a few beyond: only space, digits and ASCII
// letters are name characters.
TEST(NameEntry, AlphabetIsSpaceDigitsAndAsciiLetters) {
  const std::string alphabet = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (char32_t c = 0; c < 0x250; ++c) {
    SCOPED_TRACE(static_cast<uint32_t>(c));
    const bool listed = c < 0x80 && alphabet.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(TNameEntry::IsNameCharacter(c), listed);
  }
  for (char32_t c : {U'\u0436', U'\u20AC', U'\U0001F600', char32_t{0x100 + 'a'}, char32_t{0x10000 + 'A'}}) {
    SCOPED_TRACE(static_cast<uint32_t>(c));
    EXPECT_FALSE(TNameEntry::IsNameCharacter(c));
  }
}

TEST(NameEntry, StartEmptiesTheNameAndTypingAppendsNameCharactersOnly) {
  TNameEntry entry = Started();
  TypeText(entry, "Ann Lee.9-_@");
  EXPECT_EQ(entry.Name(), "Ann Lee9");
  EXPECT_EQ(entry.State(), TState::Typing);
  entry.Start();
  EXPECT_EQ(entry.Name(), "") << "a new start keeps the last name";
}

// The fit is the caller's measure, of the whole longer name; a refused character leaves
// room for a narrower one typed next.
TEST(NameEntry, CharacterThatDoesNotFitIsRefusedAndANarrowerOneStillFits) {
  TNameEntry entry = Started();
  std::string asked;
  const auto fitsFourCells = [&](const std::string& longer) {
    asked = longer;
    int cells = 0;
    for (char c : longer) cells += c == 'W' ? 2 : 1;
    return cells <= 4;
  };
  EXPECT_TRUE(entry.Type(U'W', fitsFourCells));
  EXPECT_TRUE(entry.Type(U'i', fitsFourCells));
  EXPECT_FALSE(entry.Type(U'W', fitsFourCells));
  EXPECT_EQ(asked, "WiW") << "the measure is of the name with the character added";
  EXPECT_EQ(entry.Name(), "Wi");
  EXPECT_TRUE(entry.Type(U'i', fitsFourCells));
  EXPECT_EQ(entry.Name(), "Wii");
}

TEST(NameEntry, BackspaceDropsTheLastCharacterAndNothingWhenEmpty) {
  TNameEntry entry = Started();
  entry.Backspace();
  EXPECT_EQ(entry.Name(), "");
  TypeText(entry, "Bo");
  entry.Backspace();
  EXPECT_EQ(entry.Name(), "B");
  entry.Backspace();
  entry.Backspace();
  EXPECT_EQ(entry.Name(), "");
  EXPECT_EQ(entry.State(), TState::Typing);
}

// The caret shows on the first tick after the start and on every other one after it;
// keys do not move its rhythm.
TEST(NameEntry, CaretShowsOnEveryOtherTickFromTheFirst) {
  TNameEntry entry = Started();
  EXPECT_FALSE(entry.CaretShown()) << "nothing is drawn before the first tick";
  const bool expected[] = {true, false, true, false, true};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    if (i == 2) TypeText(entry, "Al");
    const TNameEntry::TTick tick = entry.Tick();
    EXPECT_EQ(tick.Caret, expected[i]);
    EXPECT_FALSE(tick.Last);
    EXPECT_EQ(entry.CaretShown(), expected[i]);
  }
}

// Enter ends the name, but the entry still takes keys until the next tick, which draws
// the name without a caret and is the last.
TEST(NameEntry, EnterMakesTheNextTickTheLastWithoutACaret) {
  for (int ticksBefore : {0, 1}) {
    SCOPED_TRACE(ticksBefore);
    TNameEntry entry = Started();
    TypeText(entry, "Cy");
    for (int i = 0; i < ticksBefore; ++i) entry.Tick();
    entry.Enter();
    EXPECT_EQ(entry.State(), TState::Ending);
    EXPECT_TRUE(entry.TakesKeys());
    TypeText(entry, "d");
    EXPECT_EQ(entry.Name(), "Cyd") << "ending still takes keys";
    const TNameEntry::TTick tick = entry.Tick();
    EXPECT_FALSE(tick.Caret);
    EXPECT_TRUE(tick.Last);
    EXPECT_FALSE(entry.CaretShown());
    EXPECT_EQ(entry.State(), TState::Entered);
    TypeText(entry, "x");
    entry.Backspace();
    EXPECT_EQ(entry.Name(), "Cyd") << "an entered name takes no key";
  }
}

TEST(NameEntry, CloseKeepsTheNameTypedSoFarAndTakesNoMoreKeys) {
  TNameEntry entry = Started();
  TypeText(entry, "Di");
  entry.Close();
  EXPECT_EQ(entry.State(), TState::Entered);
  EXPECT_EQ(entry.Name(), "Di");
  TypeText(entry, "x");
  EXPECT_EQ(entry.Name(), "Di");
  EXPECT_TRUE(entry.Tick().Last) << "no tick is due once closed";
}

}  // namespace
