#pragma once
#include "app/Options.h"
#include "engine/core/Runtime.h"

namespace app {

// Plays the game in a window until it or the player quits (or --frames runs
// out). Returns -1 when no window could be opened, so the caller can fall back
// to the headless demo; otherwise the process exit code.
int runWindowed(engine::Runtime& rt, const Options& options, const volatile bool& stopRequested);

// Parses --resolution "WxH"; false when it is not of that form.
bool parseResolution(const std::string& text, int& width, int& height);

}  // namespace app
