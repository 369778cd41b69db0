// SPDX-License-Identifier: MIT
#include "scores/signed_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scores/line_text.h"
#include "scores/signature.h"
#include "temp_dir.h"

namespace {

using TLines = std::vector<std::string>;

// The second entry ends in a space with nothing after it, and the third has leading, inner and
// trailing spaces, so a loader that trimmed or collapsed blanks would fail the comparisons.
const TLines SomeLines = {"02 03 00042 Ann", "03 10 99999 ", "04 05 00000  B o b "};

// The search resumes behind the inserted text, so a replacement may itself contain from, as "
// \r\n02" for "\r\n02" does. from must not be empty: an empty match is found at every position and
// the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class SignedFile : public ::testing::Test {
 protected:
  // LoadSignedFile's verdict on a file holding bytes; Lines gets what it read.
  bool LoadBytes(std::string_view bytes, std::string_view key = SignatureKey) {
    WriteBytes(File, bytes);
    // Stale content, so that a later check for empty Lines proves the load cleared them.
    Lines = {"left over"};
    return LoadSignedFile(Lines, File, key);
  }

  TTempDir Dir;
  // Must stay declared after Dir, because members are initialised in declaration order and this
  // initialiser calls Dir.Path.
  std::filesystem::path File = Dir.Path("hs.dat");
  TLines Lines;
};

TEST_F(SignedFile, HandSignedFileLoadsWithAnyLineBreaks) {
  // "lxmWjR6" is the hand-computed signature of "02 03 00042 A\r\n" under "K7mQx2".
  for (const char* file : {"lxmWjR6\r\n02 03 00042 A\r\n", "lxmWjR6\n02 03 00042 A\n",
                           "lxmWjR6\r02 03 00042 A\r", "lxmWjR6\r\n02 03 00042 A"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(file)));
    // The signature was computed over CR LF, so LF, CR and even a missing final break must all
    // count as CR LF when it is checked.
    EXPECT_TRUE(LoadBytes(file, "K7mQx2"));
    EXPECT_EQ(Lines, TLines{"02 03 00042 A"});
  }
}

TEST_F(SignedFile, SaveWritesSignatureLineThenEveryLineWithCrLf) {
  SaveSignedFile(SomeLines, File, SignatureKey);
  const std::string text = "02 03 00042 Ann\r\n03 10 99999 \r\n04 05 00000  B o b \r\n";
  EXPECT_EQ(ReadBytes(File), MakeSignature(SignatureKey, text) + "\r\n" + text);
}

TEST_F(SignedFile, EmptyListIsWrittenAsOneEmptyLineAndLoadsBack) {
  SaveSignedFile({}, File, SignatureKey);
  // No lines make an empty text, whose signature is empty too; what remains is the break that ends
  // the signature line.
  EXPECT_EQ(ReadBytes(File), "\r\n");
  EXPECT_TRUE(LoadBytes(ReadBytes(File)));
  EXPECT_TRUE(Lines.empty());
}

TEST_F(SignedFile, SavedFileLoadsAfterItsBreaksBecomeLfOrCr) {
  SaveSignedFile(SomeLines, File, SignatureKey);
  const std::string saved = ReadBytes(File);
  for (const char* breakText : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(breakText)));
    EXPECT_TRUE(LoadBytes(ReplaceAll(saved, "\r\n", breakText)));
    EXPECT_EQ(Lines, SomeLines);
  }
}

TEST_F(SignedFile, DataAfterNulIsIgnored) {
  SaveSignedFile(SomeLines, File, SignatureKey);
  // The length is explicit because a plain literal would end at the NUL: 1 + 13 characters + CR LF
  // = 16. The literal is split because "\005" would be read as one octal escape.
  EXPECT_TRUE(LoadBytes(ReadBytes(File) + std::string("\0"
                                                      "05 05 00001 X\r\n",
                                                      16)));
  EXPECT_EQ(Lines, SomeLines);
}

struct TDamage {
  const char* Why;
  // A plain function pointer suffices, since the lambdas in the table capture nothing.
  std::string (*Apply)(const std::string& saved);
};

const TDamage Damages[] = {
    {"one more empty line at the end", [](const std::string& s) { return s + "\r\n"; }},
    {"a space after the signature", [](const std::string& s) { return ReplaceAll(s, "\r\n02", " \r\n02"); }},
    {"one digit of a time changed", [](const std::string& s) { return ReplaceAll(s, "00042", "00043"); }},
    {"an entry line dropped", [](const std::string& s) { return ReplaceAll(s, "03 10 99999 \r\n", ""); }},
    {"the signature line dropped", [](const std::string& s) { return s.substr(s.find("\r\n") + 2); }},
    {"a NUL cutting off the last line",
     [](const std::string& s) {
       // Same length as the text it replaces (NUL + 4 characters = 5), so only the NUL does the
       // damage: two entries stay readable under a signature made for three.
       return ReplaceAll(s, "04 05",
                         std::string("\0"
                                     "4 05",
                                     5));
     }},
};

TEST_F(SignedFile, DamagedFileIsRejectedAndYieldsNoLines) {
  SaveSignedFile(SomeLines, File, SignatureKey);
  const std::string saved = ReadBytes(File);
  for (const TDamage& damage : Damages) {
    SCOPED_TRACE(damage.Why);
    const std::string damaged = damage.Apply(saved);
    // A replacement that found nothing would leave a valid file, and the case would test nothing.
    ASSERT_NE(damaged, saved);
    EXPECT_FALSE(LoadBytes(damaged));
    EXPECT_TRUE(Lines.empty());
  }
}

TEST_F(SignedFile, ChangingAnySingleByteRejectsTheFile) {
  SaveSignedFile(SomeLines, File, SignatureKey);
  const std::string saved = ReadBytes(File);
  for (std::size_t at = 0; at < saved.size(); ++at) {
    std::string damaged = saved;
    // Covers the signature, the entries and the breaks alike; a CR, for instance, turns from 13
    // into 14 and becomes part of its line.
    ++damaged[at];
    SCOPED_TRACE("byte " + std::to_string(at) + " of " + ::testing::PrintToString(saved));
    EXPECT_FALSE(LoadBytes(damaged));
  }
}

TEST_F(SignedFile, WrongKeyRejects) {
  SaveSignedFile(SomeLines, File, "K7mQx2");
  EXPECT_FALSE(LoadBytes(ReadBytes(File), "K7mQx3"));
}

TEST_F(SignedFile, EmptyLineOnlyIsAValidEmptyList) {
  for (const char* file : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(file)));
    EXPECT_TRUE(LoadBytes(file));
    EXPECT_TRUE(Lines.empty());
  }
}

TEST_F(SignedFile, FileWithoutAnyLineIsRejected) {
  EXPECT_FALSE(LoadBytes(""));
  // The text ends at the leading NUL, before the break, so not even an empty signature line is
  // left.
  EXPECT_FALSE(LoadBytes(std::string("\0\r\n", 3)));
}

TEST_F(SignedFile, MissingFileOrDirectoryIsRejected) {
  Lines = {"left over"};
  EXPECT_FALSE(LoadSignedFile(Lines, Dir.Path("missing.dat"), SignatureKey));
  EXPECT_TRUE(Lines.empty());
  std::filesystem::create_directory(Dir.Path("dir.dat"));
  EXPECT_FALSE(LoadSignedFile(Lines, Dir.Path("dir.dat"), SignatureKey));
}

// A correctly signed text of exactly size bytes: filler lines whose last one is
// stretched until the signature line and the lines add up.
std::string SignedTextOfSize(std::size_t size) {
  // Each filler line takes 998 + 2 = 1000 bytes with its break. For 65536 that is 65 lines,
  // leaving 536 bytes for the signature line and the last line.
  TLines lines(size / 1000, std::string(998, 'a'));
  lines.emplace_back();
  for (;;) {
    const std::string text = MakeSignedText(lines, SignatureKey);
    if (text.size() == size) {
      return text;
    }
    std::string& last = lines.back();
    // Stretching the last line changes the signature, possibly its length too, hence the loop.
    // Adding size before subtracting keeps the unsigned result right when the text came out
    // slightly too long and the line must shrink.
    last.resize(last.size() + size - text.size(), 'b');
  }
}

TEST_F(SignedFile, FileOfAtMost64KiBIsReadAndLargerIsRejected) {
  const std::string atLimit = SignedTextOfSize(64 * 1024);
  ASSERT_EQ(atLimit.size(), 65536u);
  EXPECT_TRUE(LoadBytes(atLimit));
  // 65 filler lines and the stretched one.
  EXPECT_EQ(Lines.size(), 66u);

  const std::string overLimit = SignedTextOfSize(64 * 1024 + 1);
  // Shows that the text itself is correctly signed, so the rejection below can only come from the
  // file's size.
  ASSERT_TRUE(ReadSignedText(Lines, overLimit, SignatureKey));
  EXPECT_FALSE(LoadBytes(overLimit));
}

}  // namespace
