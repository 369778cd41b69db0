// SPDX-License-Identifier: MIT
#include "scores/line_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

struct TSplitCase {
  const char* Why;
  std::string Data;
  TLines Expected;
};

const TSplitCase SplitCases[] = {
    {"no data has no line", "", {}},
    {"a single break is one empty line", "\r\n", {""}},
    {"lone LF is one empty line", "\n", {""}},
    {"lone CR is one empty line", "\r", {""}},
    {"data without break is one line", "ab", {"ab"}},
    {"final break adds no empty line", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"two breaks at the end make one empty line", "ab\r\n\r\n", {"ab", ""}},
    {"LF only", "ab\ncd\n", {"ab", "cd"}},
    {"CR only", "ab\rcd\r", {"ab", "cd"}},
    {"LF CR is two breaks", "ab\n\rcd", {"ab", "", "cd"}},
    {"CR CR is two breaks", "ab\r\rcd", {"ab", "", "cd"}},
    {"mixed breaks", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"NUL ends the data", std::string("ab\r\ncd\0ef\r\n", 11), {"ab", "cd"}},
    {"NUL right after CR keeps the break", std::string("ab\r\0\n", 5), {"ab"}},
    {"NUL first leaves no line", std::string("\0ab", 3), {}},
    {"spaces are kept", "  a  \r\n", {"  a  "}},
};

TEST(SplitLines, BreaksAtCrLfLoneCrAndLoneLf) {
  for (const TSplitCase& c : SplitCases) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(SplitLines(c.Data), c.Expected);
  }
}

TEST(JoinLines, EndsEveryLineWithCrLfAndNoLinesWithNothing) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({""}), "\r\n");
  EXPECT_EQ(JoinLines({"ab", "", "c d"}), "ab\r\n\r\nc d\r\n");
}

}  // namespace
