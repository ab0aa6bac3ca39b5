// The rescue mode's costs.
//
//   bench_animalrescue [--check]
//
//   1. adding a level's jungle (the scene "AnimalLvl" + n) to the running
//      rescue scene, for each of the eight levels: the slowest load
//      (goal: at most 100 ms);
//   2. a whole level (the last one: seven darts, the longest drive) won
//      headless by its script, as a multiple of real time, whole process
//      (goal: at least 200x).
// --check exits with 1 when a goal is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/common/HeadlessRun.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr int kLevels = 8;

bool levelLoads() {
  Runtime rt;
  auto& scenes = rt.system<SceneManager>();
  if (!scenes.loadSceneNow("AnimalRescue")) {
    std::printf("additive load: the rescue scene did not load\n");
    return false;
  }
  rt.runFrames(2);
  double worst = 0, total = 0;
  for (int round = 0; round < 3; ++round)
    for (int n = 0; n < kLevels; ++n) {
      const std::string name = "AnimalLvl" + std::to_string(n);
      const auto a = std::chrono::steady_clock::now();
      if (!scenes.loadSceneNow(name, LoadMode::Additive)) {
        std::printf("additive load: %s did not load\n", name.c_str());
        return false;
      }
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
      if (round > 0) worst = std::max(worst, ms), total += ms;  // the first round warms the file cache
      rt.runFrames(1);
      scenes.unloadScene(name);
      rt.runFrames(1);
    }
  std::printf("additive load: a level's jungle in %.2f ms on average, %.2f ms at worst (goal: at most 100 ms)\n",
              total / (2 * kLevels), worst);
  return worst <= 100;
}

bool wholeLevel() {
  const double speed = benchrun::headlessSpeed(TRUCKGAME_GAME, TRUCKGAME_LEVEL_SCRIPT);
  if (speed <= 0) {
    std::printf("whole level: the headless run failed\n");
    return false;
  }
  std::printf("whole level: the last level won headless at %.0fx real time, whole process (goal: at least 200x)\n",
              speed);
  return speed >= 200;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  Log::setEcho(false);
  Assets::setRoot(TRUCKGAME_ASSET_DIR);
  bool ok = levelLoads();
  ok = wholeLevel() && ok;
  return check && !ok ? 1 : 0;
}
