// SPDX-License-Identifier: MIT
// A game whose last save runs inside exit(), as the game's save for a lost display does,
// after an earlier save in the same run: the exit handler is registered first, as the
// game registers its own at start-up, so whatever the first save left with static
// storage duration has been destroyed by the time the handler saves.
//
//   exit_save_client FILE
// Saves 2x3 in 30 s by "Ann", then exits; the exit handler saves 2x5 in 40 s by "Ben".
// Exit 0 when both were written; the handler's failure exits 4, the first save's 1.

#include <cstdlib>
#include <iostream>

#include "scores/score_store.h"

namespace {

// A plain pointer: nothing the handler uses may have a destructor that exit runs first.
const char* File = nullptr;

extern "C" void SaveAtExit() {
  try {
    if (!SaveNewBest(2, 5, {40, "Ben"}, File)) std::_Exit(4);
  } catch (const TScoreSaveError& error) {
    std::cerr << "exit_save_client: at exit: " << error.what() << "\n";
    std::_Exit(4);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: exit_save_client FILE\n";
    return 2;
  }
  File = argv[1];
  if (std::atexit(SaveAtExit) != 0) return 3;
  try {
    SaveNewBest(2, 3, {30, "Ann"}, File);
  } catch (const TScoreSaveError& error) {
    std::cerr << "exit_save_client: " << error.what() << "\n";
    return 1;
  }
  std::exit(0);
}
