/*
 * Runs the game loop without a window and turns the outcome into an exit code: 2 when the script
 * cannot be loaded, 3 when the script failed or did not finish, 0 otherwise. Each pass opens a new
 * input frame, lets the script act on it and then advances the runtime by a fixed step. After the
 * loop the failure text feeds both the report and the exit code.
 */
#include "app/Headless.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/Report.h"
#include "app/Script.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/services/ServicesReport.h"

namespace app {

int runHeadless(engine::Runtime& rt, const Options& options, const volatile bool& stopRequested) {
  constexpr double kFrame = 1.0 / 60.0;
  ScriptRunner script;
  size_t stepsTotal = 0;
  if (!options.script.empty()) {
    std::string error;
    if (!script.load(options.script, error)) {
      std::cerr << "truckgame: " << error << "\n";  // the reason names the file
      return 2;
    }
    stepsTotal = script.stepCount();
  }
  const bool scripted = !options.script.empty();
  addReportSection("services", [] { return engine::servicesReport(); });
  addReportSection("sounds", [] {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : engine::AudioLog::entries())
      out.push_back(
          {{"time", e.time}, {"source", e.source}, {"clip", e.clip}, {"event", engine::audioEventName(e.event)}});
    return out;
  });
  // Without a limit a script may run ten minutes of frames; a plain run ten seconds.
  const long limit = options.frames.value_or(scripted ? 60L * 60 * 10 : 600);

  using Clock = std::chrono::steady_clock;
  const double startMs = msSinceProcessStart();
  const auto loopStart = Clock::now();
  auto next = loopStart;
  long f = 0;
  for (; f < limit && !stopRequested && !rt.quitRequested(); ++f) {
    engine::Input::newFrame();
    if (scripted) {
      script.beforeFrame(rt);
      // This check comes before the frame, so no further frame runs once the last step is done or
      // a step has failed.
      if (script.failed() || script.finished()) break;
    }
    rt.frame(kFrame);
    if (!options.fast) {
      // The deadline moves on from the previous deadline, not from the present time, so after a
      // slow frame the next sleeps are shorter and the average stays at 60 frames a second.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
      std::this_thread::sleep_until(next);
    }
  }
  const double loopMs = std::chrono::duration<double, std::milli>(Clock::now() - loopStart).count();
  std::string failure = script.failure();
  if (scripted && failure.empty() && !script.finished())
    failure = "the script did not finish within " + std::to_string(limit) + " frames (stopped at step " +
              std::to_string(script.stepsDone() + 1) + ")";

  engine::Log::flushRepeats();
  engine::Log::info("Headless run ended after " + std::to_string(rt.clock().frameCount) + " frames (" +
                    std::to_string(rt.clock().time) + " s of game time)");
  if (!options.report.empty()) {
    RunSummary run{script.stepsDone(), stepsTotal, failure, startMs, loopMs};
    std::string error;
    // A report that cannot be written is only announced on stderr; the exit code still follows the
    // script.
    if (!writeReport(options.report, buildReport(rt, run), error)) std::cerr << "truckgame: " << error << "\n";
  }
  if (!failure.empty()) {
    std::cerr << "script failed: " << failure << "\n";
    return 3;
  }
  return 0;
}

}  // namespace app
