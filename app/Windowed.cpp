/*
 * Plays the game in a window: it opens the window, sends sound to the SDL output, loads the script
 * if one was given, then steps frames by wall-clock time. The loop ends on a stop request, at the
 * frame limit, when the window's step returns false or when the script fails. The exit code is 2
 * for a script that can't be loaded, 3 for one that failed while running and 0 otherwise.
 */
#include "app/Windowed.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/Report.h"
#include "app/Script.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace app {

// The last %c must find nothing: "1280x720" converts three items and passes, "1280x720p" converts
// four and is refused. Both outputs are written after the checks, so a refused text leaves the
// caller's values alone.
bool parseResolution(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 || h < 16 ||
      w > 16384 || h > 16384)
    return false;
  width = w;
  height = h;
  return true;
}

int runWindowed(engine::Runtime& rt, const Options& options, const volatile bool& stopRequested) {
  engine::WindowOptions wo;
  wo.title = "Truck Game";
  int w = 1280, h = 720;
  if (!options.resolution.empty() && parseResolution(options.resolution, w, h)) {
    wo.width = w;
    wo.height = h;
  }
  engine::WindowApp window;
  if (!window.open(wo)) {
    std::cout << "No window could be opened (" << window.error() << "): playing the headless demo instead."
              << std::endl;
    return -1;
  }
  rt.system<engine::AudioSystem>().setOutput(engine::AudioOutput::Sdl);

  ScriptRunner script;
  if (!options.script.empty()) {
    std::string error;
    if (!script.load(options.script, error)) {
      std::cerr << "truckgame: " << options.script << ": " << error << "\n";
      return 2;
    }
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long frames = 0;
  while (!stopRequested && (!options.frames || frames < *options.frames)) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A script's steps run after the frame's input is in, so that its key
    // presses count as a player's do.
    const bool scripted = !options.script.empty();
    if (!window.step(dt, [&] {
          if (scripted) script.beforeFrame(rt);
        }))
      break;
    if (scripted && script.failed()) break;
    ++frames;
  }
  // The screenshot and report come before the script's failure is turned into an exit code, so a
  // failed run still leaves both to look at.
  if (!options.screenshot.empty() && !window.screenshot(options.screenshot))
    std::cerr << "truckgame: the screenshot could not be written: " << window.error() << "\n";
  if (!options.report.empty()) {
    std::string error;
    if (!writeReport(options.report, buildReport(rt, {script.stepsDone(), script.stepCount(), script.failure()}),
                     error))
      std::cerr << "truckgame: " << error << "\n";
  }
  if (script.failed()) {
    std::cerr << "script failed: " << script.failure() << "\n";
    return 3;
  }
  return 0;
}

}  // namespace app
