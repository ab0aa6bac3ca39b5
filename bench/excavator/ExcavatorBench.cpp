// The machinery levels' costs.
//
//   bench_excavator [--check]
//
//   1. physics: the bulldozer driving into 60 loose stones, built through the
//      engine and straight on Bullet; the cost of a fixed step of each and
//      their ratio (goal: at most 1.15);
//   2. the quarry level itself (its 180 stones, the bulldozer sweeping the
//      first strip with its blade down): the level's game logic a frame, that
//      is the frame without the physics steps (goal: at most 0.1 ms).
// --check exits with 1 when a goal is missed.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench/common/BodiesAndVehicle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/DrivingInput.h"
#include "game/machinery/RescueHandOvers.h"
#include "game/machinery/StoneDropping.h"

using SteadyClock = std::chrono::steady_clock;

namespace {

bool physicsRatio() {
  benchworld::Layout l;
  l.carAt = {0, 1.2f, 0};
  l.carSize = {3.2f, 1.8f, 4.4f};
  l.carMass = 16000;
  l.wheelRadius = 0.5f;
  l.spring = 320000;
  l.damper = 30000;
  l.grip = 1.8f;
  l.motor = 12000;
  for (int k = 0; k < 60; ++k)  // a strip of stones ahead, dropped so that all are awake
    l.bodies.push_back(
        {{-1.05f + 0.7f * (k % 4), 0.4f + 0.05f * (k % 3), 6.f + 0.8f * (k / 4)}, {0.4f, 0.35f, 0.4f}, 15});
  const auto [ours, raw] = benchworld::compare(l, 300);
  const double ratio = ours / raw;
  std::printf("physics: the bulldozer and 60 stones, us a fixed step (best of 5 runs)\n");
  std::printf("  ours %.1f   raw Bullet %.1f   ratio %.3f   (goal: ratio <= 1.15)\n", ours, raw, ratio);
  return ratio <= 1.15;
}

bool levelLogic() {
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    engine::Runtime rt;
    auto& scenes = rt.system<engine::SceneManager>();
    scenes.setBuildList({"ExcavatorLevel34"});
    if (!scenes.loadSceneNow("ExcavatorLevel34")) {
      std::printf("level: the quarry scene did not load\n");
      return false;
    }
    rt.runFrames(30);
    // Straight to the bulldozer's part of the chain, through its own hand-over (the
    // hopper's finish is that hand-over's volume), with the hopper and mounds live.
    engine::GameObject* hopper = rt.find("Environment/Hopper");
    auto* drop = hopper ? hopper->getComponent<StoneDropping>() : nullptr;
    auto* toDozer = drop && drop->LevelClearCollider
                        ? drop->LevelClearCollider->getComponent<RescueLevel2ChangetoCatterpillar>()
                        : nullptr;
    if (!toDozer) {
      std::printf("level: the quarry has no hand-over to the bulldozer\n");
      return false;
    }
    drop->LevelClearCollider->setActive(true);
    rt.runFrames(1);
    toDozer->click();
    rt.runFrames(2);
    engine::DrivingInput().GasPressed();  // full ahead through the first strip
    constexpr int kFrames = 600;
    const double physicsBefore = engine::PhysicsWorld::get().stepSeconds();
    const auto a = SteadyClock::now();
    rt.runFrames(kFrames);
    const double wall = std::chrono::duration<double>(SteadyClock::now() - a).count();
    const double physics = engine::PhysicsWorld::get().stepSeconds() - physicsBefore;
    engine::DrivingInput::reset();
    best = std::min(best, (wall - physics) * 1000.0 / kFrames);
  }
  std::printf(
      "level: the quarry's game logic %.4f ms a frame, physics aside (best of 3 runs of 600 frames; "
      "goal: at most 0.1 ms)\n",
      best);
  return best <= 0.1;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::setEcho(false);
  const bool check = argc > 1 && !std::strcmp(argv[1], "--check");
  bool ok = physicsRatio();
  ok = levelLogic() && ok;
  return check && !ok ? 1 : 0;
}
