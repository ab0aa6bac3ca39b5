#pragma once
#include "app/Options.h"
#include "engine/core/Runtime.h"

namespace app {

// Runs the game with no window at a fixed 1/60 s frame: in real time, or as
// fast as possible with --fast. Returns the process exit code.
int runHeadless(engine::Runtime& rt, const Options& options, const volatile bool& stopRequested);

}  // namespace app
