// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// The command line. The game itself takes no arguments; --help and --version print
// their text on standard output, and anything else is a usage error, reported in one
// line plus a hint on standard error. None of this needs a display: it runs before
// any window exists, on a toolkit object that opens none.
// Gives the exit status when the program is to end here (0 after --help or --version,
// 2 after a usage error), nothing when the game is to start.
std::optional<int> HandleCommandLine(int& argc, char** argv);
