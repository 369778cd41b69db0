// SPDX-License-Identifier: MIT
// A second player's game in its own process, for the tests of saves between
// processes: stores one new best in a score file as the highscores window's close
// does, optionally stopping itself (SIGSTOP) at a chosen step of the save, where the
// test then kills it or lets it go on.
//
//   score_client [--lock-wait=SECONDS] FILE DIMS SIZE TIME NAME [STEP]
//   --lock-wait: how long to wait for another save's lock, the game's limit by default
//   STEP: lock-made (made the lock file, not yet in place), lock-busy (found another
//         save's lock and waits for it), locked, temp-created, temp-written or renamed
// Exit 0 when written, 3 when the file held an equal or better time, 1 on a failed
// save (the message on standard error), 2 on bad arguments.

#include <signal.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "scores/save_env.h"
#include "scores/score_store.h"

namespace {

// The system's save, stopping the process (SIGSTOP) when it reaches one step.
class TStopAtStep : public TSaveEnv {
 public:
  explicit TStopAtStep(TSaveStep step) : Step(step) {}

  void Reached(TSaveStep step) override {
    if (step == Step) raise(SIGSTOP);
  }

 private:
  TSaveStep Step;
};

std::optional<TSaveStep> ParseStep(const std::string& text) {
  const std::pair<const char*, TSaveStep> steps[] = {{"lock-made", TSaveStep::LockMade},
                                                     {"lock-busy", TSaveStep::LockBusy},
                                                     {"locked", TSaveStep::Locked},
                                                     {"temp-created", TSaveStep::TempCreated},
                                                     {"temp-written", TSaveStep::TempWritten},
                                                     {"renamed", TSaveStep::Renamed}};
  for (const auto& [name, step] : steps) {
    if (text == name) return step;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  TLockWait wait;
  constexpr std::string_view WaitOption = "--lock-wait=";
  if (argc > 1 && std::string_view(argv[1]).starts_with(WaitOption)) {
    wait.Limit = std::chrono::seconds(std::stoi(argv[1] + WaitOption.size()));
    --argc;
    ++argv;
  }
  if (argc != 6 && argc != 7) {
    std::cerr << "usage: score_client [--lock-wait=SECONDS] FILE DIMS SIZE TIME NAME [STEP]\n";
    return 2;
  }
  const std::optional<TSaveStep> stopAt = argc == 7 ? ParseStep(argv[6]) : std::nullopt;
  if (argc == 7 && !stopAt) {
    std::cerr << "score_client: unknown step " << argv[6] << "\n";
    return 2;
  }
  TStopAtStep stopping(stopAt.value_or(TSaveStep::Locked));
  TSaveEnv& env = stopAt ? stopping : TSaveEnv::Default();
  try {
    const TScoreEntry entry{std::stoi(argv[4]), argv[5]};
    return SaveNewBest(std::stoi(argv[2]), std::stoi(argv[3]), entry, argv[1], wait, env) ? 0 : 3;
  } catch (const TScoreSaveError& error) {
    std::cerr << "score_client: " << error.what() << "\n";
    return 1;
  }
}
