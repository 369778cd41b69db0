// SPDX-License-Identifier: MIT
#include "app/command_line.h"
#include "app/startup.h"

// Runs the game unless the command line already yields a status, even 0.
int main(int argc, char** argv) {
  if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
  return RunApplication(argc, argv);
}
