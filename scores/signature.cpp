// SPDX-License-Identifier: MIT
#include "scores/signature.h"

#include <cstdint>
#include <vector>

namespace {

constexpr bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Every key character must contribute to the signature, or edits at the
// positions it weighs would go unnoticed.
constexpr bool IsUsableKey(std::string_view key) {
  if (key.size() != 6) {
    return false;
  }
  for (char c : key) {
    if (!IsLetterOrDigit(c) || (c - SignatureOffset) % SignatureRadix == 0) {
      return false;
    }
  }
  return true;
}

static_assert(IsUsableKey(VORTELL_SIGNATURE_KEY),
              "VORTELL_SIGNATURE_KEY must be six letters or digits, none of which reduces to 0");

// A character's weight: the remainder of (byte - offset) / radix, truncated
// toward zero, kept as a byte, so characters below the offset (CR, LF, space)
// weigh 256 plus a negative remainder.
uint8_t Reduce(char c) {
  const int shifted = static_cast<unsigned char>(c) - SignatureOffset;
  return static_cast<uint8_t>(shifted % SignatureRadix);
}

std::vector<uint8_t> ReduceAll(std::string_view s) {
  std::vector<uint8_t> reduced(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    reduced[i] = Reduce(s[i]);
  }
  return reduced;
}

// Unsigned arithmetic wraps by definition; the conversion back to int32_t is
// modular since C++20. Together they give 32-bit two's-complement addition.
int32_t WrappingAdd(int32_t a, uint32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + b); }

// The digit character of sum mod radix; the remainder is negative when a wrapped
// sum is, and the character code is then taken modulo 256.
char DigitChar(int32_t sum) {
  const int code = sum % SignatureRadix + SignatureOffset;
  return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace

const std::string_view SignatureKey = VORTELL_SIGNATURE_KEY;

std::string MakeSignature(std::string_view key, std::string_view text) {
  if (key.empty() || text.empty()) {
    return {};
  }
  const std::vector<uint8_t> keyWeights = ReduceAll(key);
  const std::vector<uint8_t> textWeights = ReduceAll(text);
  const size_t m = keyWeights.size();
  const size_t n = textWeights.size();

  std::string result;
  int32_t carry = 0;
  // k counts key positions 1..m from the last; text positions k, k+m, ... (1-based)
  // are weighed by key character k.
  for (size_t k = m; carry > 0 || k > 0; k = k > 0 ? k - 1 : 0) {
    int32_t sum = carry;
    if (k > 0) {
      const uint32_t weight = keyWeights[k - 1];
      for (size_t p = k; p <= n; p += m) {
        sum = WrappingAdd(sum, weight * textWeights[p - 1]);
      }
    }
    result += DigitChar(sum);
    carry = sum / SignatureRadix;
  }
  return result;
}
