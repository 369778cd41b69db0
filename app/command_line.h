// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// The command line, in two steps around the application object, which takes Qt's own
// options (-platform, -display, -style, ...) out of argv as in every Qt program: which
// ones the running Qt and its platform plugin take is theirs to say.
//
// Before it: --help and --version (or -h, -v) print their text on standard output and
// end the program with status 0, wherever they stand before a "--" and whatever else is
// given, and need no display, since no toolkit object that opens one exists yet. Gives
// nothing when the game is to start.
std::optional<int> HandleCommandLine(int argc, char** argv);

// After it: the game takes no arguments of its own, so anything Qt has left in argv but
// one "--" is a usage error ("vortell: unknown option '--bogus'", "vortell: unexpected
// argument 'x'"; after "--" every argument is unexpected), told in one line plus a hint
// on standard error, status 2. Gives nothing when nothing is left.
std::optional<int> RefuseArgumentsLeft(int argc, char** argv);
