// SPDX-License-Identifier: MIT
#include "scores/signed_file.h"

#include <optional>

#include "scores/file_access.h"
#include "scores/line_text.h"
#include "scores/save_error.h"
#include "scores/signature.h"

// Turns a list of lines into one signed text and back, and carries that text to and from disk.
// Loading passes what ReadSmallFile returns through CheckRead to ReadSignedText, which computes
// the signature of the lines after the first and compares it with that first line. Saving builds
// the text with MakeSignedText, checks its size and hands it to ReplaceFile. Both directions sign
// the output of JoinLines, so its format must stay the same for existing files to match.
bool ReadSignedText(std::vector<std::string>& lines, std::string_view data, std::string_view key) {
  lines = SplitLines(data);
  if (lines.empty()) {
    return false;
  }
  const std::string stored = std::move(lines.front());
  lines.erase(lines.begin());
  if (MakeSignature(key, JoinLines(lines)) != stored) {
    lines.clear();
    return false;
  }
  return true;
}

std::string MakeSignedText(const std::vector<std::string>& lines, std::string_view key) {
  const std::string text = JoinLines(lines);
  return MakeSignature(key, text) + "\r\n" + text;
}

namespace {

TSignedFileVerdict VerdictOf(TReadFailure failure) {
  switch (failure) {
    case TReadFailure::Missing:
      return TSignedFileVerdict::Missing;
    case TReadFailure::NotRegularFile:
      return TSignedFileVerdict::NotRegularFile;
    case TReadFailure::TooLarge:
      return TSignedFileVerdict::TooLarge;
    case TReadFailure::ForeignLink:
      return TSignedFileVerdict::ForeignLink;
    case TReadFailure::Unreadable:
      break;
  }
  return TSignedFileVerdict::Unreadable;
}

// The verdict on what reading gave: data, or why there is none.
bool CheckRead(std::vector<std::string>& lines, const std::optional<std::string>& data, TReadFailure failure,
               std::string_view key, TSignedFileVerdict* verdict) {
  TSignedFileVerdict found = TSignedFileVerdict::Valid;
  if (!data) {
    lines.clear();
    found = VerdictOf(failure);
  } else if (!ReadSignedText(lines, *data, key)) {
    // ReadSignedText returns the same false for both cases and has cleared lines by now, so the
    // data is split again to tell them apart.
    found = SplitLines(*data).empty() ? TSignedFileVerdict::NoLine : TSignedFileVerdict::BadSignature;
  }
  if (verdict) *verdict = found;
  return found == TSignedFileVerdict::Valid;
}

std::string SignedTextToSave(const std::vector<std::string>& lines, const std::filesystem::path& fileName,
                             std::string_view key) {
  std::string text = MakeSignedText(lines, key);
  // The size includes the signature line and its CR LF: 65536 bytes pass, 65537 throw.
  if (text.size() > MaxSignedFileBytes) {
    throw TScoreSaveError(fileName, "the table would take " + std::to_string(text.size()) +
                                        " bytes, more than the " + std::to_string(MaxSignedFileBytes) +
                                        " the game reads");
  }
  return text;
}

}  // namespace

bool LoadSignedFile(std::vector<std::string>& lines, const std::filesystem::path& fileName,
                    std::string_view key, TSignedFileVerdict* verdict) {
  // CheckRead looks at this value only when data is empty.
  TReadFailure failure = TReadFailure::Unreadable;
  const std::optional<std::string> data = ReadSmallFile(fileName, MaxSignedFileBytes, &failure);
  return CheckRead(lines, data, failure, key, verdict);
}

void SaveSignedFile(const std::vector<std::string>& lines, const std::filesystem::path& fileName,
                    std::string_view key) {
  // Built before the place is looked up, so a table that is too large throws before ReplaceFile is
  // called.
  const std::string text = SignedTextToSave(lines, fileName, key);
  ReplaceFile(PlaceForSaving(fileName), fileName, text);
}

void SaveSignedFile(const std::vector<std::string>& lines, const TFilePlace& place,
                    const std::filesystem::path& fileName, std::string_view key, TSaveEnv& env) {
  // The place comes from the caller and is not looked up again. The text is an argument, so its
  // size check also runs before ReplaceFile starts.
  ReplaceFile(place, fileName, SignedTextToSave(lines, fileName, key), env);
}
