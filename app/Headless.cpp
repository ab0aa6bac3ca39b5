#include "app/Headless.h"

#include <chrono>
#include <thread>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace app {

int runHeadless(engine::Runtime& rt, const Options& options, const volatile bool& stopRequested) {
  constexpr double kFrame = 1.0 / 60.0;
  const long frames = options.frames.value_or(600);
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  for (long f = 0; f < frames && !stopRequested && !rt.quitRequested(); ++f) {
    engine::Input::newFrame();
    rt.frame(kFrame);
    if (!options.fast) {
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
      std::this_thread::sleep_until(next);
    }
  }
  engine::Log::info("Headless run ended after " + std::to_string(rt.clock().frameCount) + " frames (" +
                    std::to_string(rt.clock().time) + " s of game time)");
  return 0;
}

}  // namespace app
