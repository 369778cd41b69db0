// SPDX-License-Identifier: MIT
#include "scores/signature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TSignatureCase {
  const char* Why;
  std::string Key;
  std::string Text;
  std::string Expected;
};

// Worked out by hand from the algorithm. A character weighs
// (byte - 48) truncated-rem 75, kept as a byte: '0'..'z' weigh 0..74, ' ' 240,
// CR 221, LF 218, '{' 0, 0xC8 2. Key "K7mQx2" weighs K = 27 7 61 33 72 2.
// For k = m down to 1: sum = carry + K[k] * (T[k] + T[k+m] + ...);
// digit = sum rem 75 (written as 48 + digit), carry = sum div 75; then the
// carry is written out while it is positive.
const TSignatureCase SignatureCases[] = {
    {"empty text has an empty signature", "K7mQx2", "", ""},
    {"empty key has an empty signature", "", "abc", ""},
    // k=1: 1*74 = 74 -> 'z'.
    {"single key weight times single text weight", "1", "z", "z"},
    // k=1: 2*74 = 148 = 1*75 + 73 -> 'y', carry 1 -> '1'.
    {"carry is written after the key is used up", "2", "z", "y1"},
    // T = 49 50 51. k=2: 2*T2 = 100 = 75 + 25 -> 'I', carry 1;
    // k=1: 1 + 1*(T1 + T3) = 101 = 75 + 26 -> 'J', carry 1 -> '1'.
    {"text positions are walked with the key length as stride", "12", "abc", "IJ1"},
    // CR 221 + LF 218 = 439 = 5*75 + 64 -> 'p', carry 5 -> '5'.
    {"characters below the offset weigh 256 plus a negative remainder", "1", "\r\n", "p5"},
    // '{' is 75 above '0' and weighs 0; 0xC8 is 152 above and weighs 2.
    {"weights are reduced modulo the radix (to zero)", "1", "{", "0"},
    {"weights are reduced modulo the radix (high byte)", "1", "\xC8", "2"},
    // Only T1 = 0 exists; every sum is 0, one '0' per key character.
    {"at least one digit per key character", "K7mQx2", "0", "000000"},
    // k=6..2 see no text: '0' x5; k=1: 27*1 = 27 -> 'K'.
    {"first key character weighs the first text character, last digit", "K7mQx2", "1", "00000K"},
    // T1 = 221, T2 = 218. k=6..3: '0' x4; k=2: 7*218 = 1526 = 20*75 + 26 -> 'J';
    // k=1: 20 + 27*221 = 5987 = 79*75 + 62 -> 'n'; carry 79 = 75 + 4 -> '4', then '1'.
    {"line break with the built-in key", "K7mQx2", "\r\n", "0000Jn41"},
    // Seven 'z' (74): S1 = 148, S2..S6 = 74.
    // k=6: 2*74 = 148 -> 73 'y', c 1;   k=5: 1 + 72*74 = 5329 -> 4 '4', c 71;
    // k=4: 71 + 33*74 = 2513 -> 38 'V', c 33; k=3: 33 + 61*74 = 4547 -> 47 '_', c 60;
    // k=2: 60 + 7*74 = 578 -> 53 'e', c 7; k=1: 7 + 27*148 = 4003 -> 28 'L', c 53 -> 'e'.
    {"text longer than the key wraps onto the first key character", "K7mQx2", "zzzzzzz", "y4V_eLe"},
    // "02 03 00042 A\r\n": S1 = 0+0+17 = 17, S2 = 2+0+221 = 223, S3 = 240+0+218 = 458,
    // S4 = 0+4 = 4, S5 = 3+2 = 5, S6 = 240+240 = 480.
    // k=6: 960 -> 60 'l', c 12;  k=5: 12 + 360 = 372 -> 72 'x', c 4;
    // k=4: 4 + 132 = 136 -> 61 'm', c 1;  k=3: 1 + 27938 = 27939 -> 39 'W', c 372;
    // k=2: 372 + 1561 = 1933 -> 58 'j', c 25;  k=1: 25 + 459 = 484 -> 34 'R', c 6 -> '6'.
    {"an entry line with the built-in key", "K7mQx2", "02 03 00042 A\r\n", "lxmWjR6"},
};

TEST(MakeSignature, MatchesHandComputedValues) {
  for (const TSignatureCase& c : SignatureCases) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(MakeSignature(c.Key, c.Text), c.Expected);
  }
}

// Key "z" weighs 74 and '/' weighs 255: every character adds 18870.
TEST(MakeSignature, SumWrapsAroundAs32BitTwosComplementUpward) {
  // 227609 * 18870 = 4294981830 = 2^32 + 14534; 14534 = 193*75 + 59 -> 'k',
  // 193 = 2*75 + 43 -> '[', then '2'. A 64-bit sum would give other digits.
  EXPECT_EQ(MakeSignature("z", std::string(227609, '/')), "k[2");
}

TEST(MakeSignature, SumWrapsToNegativeAndStopsWithNegativeCarry) {
  // 200000 * 18870 = 3774000000 = 2^32 - 520967296, read as -520967296;
  // its truncated remainder by 75 is -46, the digit code 48 - 46 = 2, and the
  // negative carry ends the signature.
  EXPECT_EQ(MakeSignature("z", std::string(200000, '/')), std::string(1, '\x02'));
}

// That every character of the built-in key reaches the signature is checked when
// the store is compiled (a static_assert next to the key), not here.
TEST(SignatureConstants, DigitsRunFromZeroToLowercaseZ) {
  EXPECT_EQ(SignatureOffset, '0');
  EXPECT_EQ(SignatureOffset + SignatureRadix - 1, 'z');
}

}  // namespace
