// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the reading side of the score store and checks what
// must hold for every input, not only that nothing crashes.
//
// The first byte chooses what the rest is:
//   0: the contents of hs.dat, read as LoadSignedFile reads them, then parsed;
//   1: lines that get a correct signature first, so the entry parser is reached
//      (a fuzzer would hardly ever guess a signature);
//   2: a key (up to the first 8 bytes) and a text for MakeSignature.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "scores/entry_line.h"
#include "scores/line_text.h"
#include "scores/score_store.h"
#include "scores/signature.h"
#include "scores/signed_file.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "hs_fuzz: %s\n", what);
    std::abort();
  }
}

TScoreTable ParseLines(const std::vector<std::string>& lines) {
  TScoreTable table;
  for (const std::string& line : lines) {
    ApplyEntryLine(table, line);
  }
  return table;
}

// A table that loaded from a valid file must come back the same from the
// file SaveScores would write, apart from entries left empty by negative times.
void CheckRoundTrip(const TScoreTable& loaded) {
  std::vector<std::string> reread;
  Check(ReadSignedText(reread, MakeSignedText(EntryLines(loaded), SignatureKey), SignatureKey),
        "saved table does not verify");
  const TScoreTable again = ParseLines(reread);
  for (int dims = TScoreTable::MinDims; dims <= TScoreTable::MaxDims; ++dims) {
    for (int size = TScoreTable::MinSize; size <= TScoreTable::MaxSize; ++size) {
      const TScoreEntry& before = loaded.At(dims, size);
      const TScoreEntry expected = before.Time >= 0 ? before : TScoreEntry{};
      Check(again.At(dims, size) == expected, "entry changed in save and reload");
    }
  }
}

void FuzzFile(std::string_view data) {
  if (data.size() > MaxSignedFileBytes) {
    return;  // LoadSignedFile never gets this far with such a file
  }
  std::vector<std::string> lines;
  if (ReadSignedText(lines, data, SignatureKey)) {
    CheckRoundTrip(ParseLines(lines));
  } else {
    Check(lines.empty(), "rejected file left lines");
  }
}

void FuzzSignedLines(std::string_view data) {
  const std::vector<std::string> lines = SplitLines(data);
  const std::string signedText = MakeSignedText(lines, SignatureKey);
  if (signedText.size() > MaxSignedFileBytes) {
    return;
  }
  std::vector<std::string> reread;
  Check(ReadSignedText(reread, signedText, SignatureKey), "freshly signed lines do not verify");
  Check(reread == lines, "signed lines changed on reading");
  CheckRoundTrip(ParseLines(reread));
}

void FuzzSignature(std::string_view data) {
  const std::string_view key = data.substr(0, 8);
  const std::string_view text = data.substr(key.size());
  const std::string signature = MakeSignature(key, text);
  if (key.empty() || text.empty()) {
    Check(signature.empty(), "signature of nothing is not empty");
  } else {
    Check(signature.size() >= key.size(), "signature shorter than its key");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  switch (bytes[0] % 3) {
    case 0:
      FuzzFile(data);
      break;
    case 1:
      FuzzSignedLines(data);
      break;
    default:
      FuzzSignature(data);
      break;
  }
  return 0;
}
