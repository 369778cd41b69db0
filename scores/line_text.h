// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of a file's data. A line ends at CR LF, at a lone CR or at a lone LF;
// the end of the data ends the last line, and a NUL ends the data. A break at
// the very end adds no empty line, so empty data has no line at all.
std::vector<std::string> SplitLines(std::string_view data);

// The text of a list of lines, as signed and as written: every line followed by
// CR LF, the last one too; empty for no lines.
std::string JoinLines(const std::vector<std::string>& lines);
