// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// The command line. The game itself takes no arguments of its own; Qt's standard
// options (-platform, -display, -style, ...) are accepted and left in argv for
// QApplication, which takes them out. --help and --version print their text on
// standard output; anything else is a usage error ("vortell: unknown option '--bogus'",
// "vortell: unexpected argument 'x'"), reported in one line plus a hint on standard error. None of this needs
// a display: it runs before any window exists, on a toolkit object that opens none. Gives the exit status
// when the program is to end here (0 after --help or --version, 2 after a usage error), nothing when the game
// is to start.
std::optional<int> HandleCommandLine(int& argc, char** argv);
