// SPDX-License-Identifier: MIT
#pragma once

// How long a test waits for what must happen (a paint, a window's exposure, a label's
// change, a child's end) before it takes the wait for a hang. Minutes: far beyond an
// honest wait on a loaded two-core machine, so that only a hang fails, never a slow
// machine; an honest wait ends as soon as what it waits for has happened.
constexpr int WaitLimitMs = 300'000;
