// SPDX-License-Identifier: MIT
// A second player's game in its own process, for the tests of saves between
// processes: stores one new best in a score file as the highscores window's close
// does, optionally stopping itself (SIGSTOP) at a chosen step of the save, where the
// test then kills it or lets it go on.
//
//   score_client FILE DIMS SIZE TIME NAME [STEP]
//   STEP: lock-busy (found another save's lock and waits for it), locked, temp-created,
//         temp-written or renamed
// Exit 0 when written, 3 when the file held an equal or better time, 1 on a failed
// save (the message on standard error), 2 on bad arguments.

#include <signal.h>

#include <cstring>
#include <iostream>
#include <string>

#include "scores/save_steps.h"
#include "scores/score_store.h"

namespace {

TSaveStep StopAt = TSaveStep::Locked;

void StopAtChosenStep(TSaveStep step) {
  if (step == StopAt) {
    raise(SIGSTOP);
  }
}

bool ParseStep(const std::string& text) {
  const std::pair<const char*, TSaveStep> steps[] = {{"lock-busy", TSaveStep::LockBusy},
                                                     {"locked", TSaveStep::Locked},
                                                     {"temp-created", TSaveStep::TempCreated},
                                                     {"temp-written", TSaveStep::TempWritten},
                                                     {"renamed", TSaveStep::Renamed}};
  for (const auto& [name, step] : steps) {
    if (text == name) {
      StopAt = step;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::cerr << "usage: score_client FILE DIMS SIZE TIME NAME [STEP]\n";
    return 2;
  }
  if (argc == 7) {
    if (!ParseStep(argv[6])) {
      std::cerr << "score_client: unknown step " << argv[6] << "\n";
      return 2;
    }
    SetSaveStepHook(StopAtChosenStep);
  }
  try {
    const TScoreEntry entry{std::stoi(argv[4]), argv[5]};
    return SaveNewBest(std::stoi(argv[2]), std::stoi(argv[3]), entry, argv[1]) ? 0 : 3;
  } catch (const TScoreSaveError& error) {
    std::cerr << "score_client: " << error.what() << "\n";
    return 1;
  }
}
