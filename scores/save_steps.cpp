// SPDX-License-Identifier: MIT
#include "scores/save_steps.h"

namespace {

// Passes each reached save step to one process-wide hook, or does nothing while that hook is null.
TSaveStepHook Hook = nullptr;

}  // namespace

void SetSaveStepHook(TSaveStepHook hook) { Hook = hook; }

void ReachSaveStep(TSaveStep step) {
  if (Hook) {
    Hook(step);
  }
}
