// The truck parking mode's costs, on its busiest level (the cone yard: the
// truck, forty cones and the level's volumes).
//
//   bench_parking [--check]
//
//   1. physics: the parking truck ploughing through forty loose cones, built
//      through the engine and straight on Bullet from one layout; the cost of
//      a fixed step of each and their ratio (goal: at most 1.15);
//   2. mode logic: what the mode's own components do in a frame of that level
//      at its busiest (the direction note's timer on show, the truck standing
//      in a volume, a bump against a cone reported to the manager), in ms
//      (goal: at most 0.05 ms a frame);
//   3. scene load: "TruckPark01" read, built and started up to the truck on its
//      spawn point, best of five, in ms (goal: at most 100 ms).
// --check exits with 1 when a goal is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench/common/BodiesAndVehicle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "game/parking/ParkingCarCheckpoints.h"
#include "game/parking/ParkingGameManager.h"
#include "game/parking/ParkingVehicle.h"
#include "game/shell/Keys.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kCones = 40;
constexpr int kConeYard = 7;  // the level with the forty cones

double millis(SteadyClock::time_point a) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - a).count();
}

bool physicsRatio() {
  benchworld::Layout l;
  // The truck: 7.6 m, 5 t, on 0.5 m wheels; the cones in two rows in its path.
  l.carSize = {2.45f, 2.6f, 7.6f};
  l.carAt = {0, 1.6f, 0};
  l.carMass = 5000;
  l.wheelMounts[0] = {-1.05f, -0.8f, 2.6f};
  l.wheelMounts[1] = {1.05f, -0.8f, 2.6f};
  l.wheelMounts[2] = {-1.05f, -0.8f, -2.2f};
  l.wheelMounts[3] = {1.05f, -0.8f, -2.2f};
  l.wheelRadius = 0.5f;
  l.spring = 160000;
  l.damper = 16000;
  l.motor = 2600;
  for (int i = 0; i < kCones; ++i)
    l.bodies.push_back({{i % 2 ? 0.7f : -0.7f, 0.45f, 8.f + 1.5f * static_cast<float>(i / 2)}, {0.5f, 0.9f, 0.5f}, 4});
  const auto [ours, raw] = benchworld::compare(l, 300);
  const double ratio = ours / raw;
  std::printf("physics: the parking truck ploughing through %d cones, us a fixed step (best of 5 runs)\n", kCones);
  std::printf("  ours %.1f   raw Bullet %.1f   ratio %.3f   (goal: ratio <= 1.15)\n", ours, raw, ratio);
  return ratio <= 1.15;
}

// The parking scene on the cone yard, started; null when it did not start.
ParkingGameManager* loadConeYard(Runtime& rt) {
  keys::CurrentLevel.set(kConeYard);
  auto& scenes = rt.system<SceneManager>();
  if (!scenes.loadSceneNow("TruckPark01")) return nullptr;
  rt.runFrames(2);
  auto* gm = rt.findObjectOfType<ParkingGameManager>();
  return gm && gm->levelRunning() ? gm : nullptr;
}

bool modeLogic() {
  Runtime rt;
  ParkingGameManager* gm = loadConeYard(rt);
  if (!gm) {
    std::printf("mode logic: the parking scene did not start\n");
    return false;
  }
  GameObject* truck = gm->CurrentTruck.get();
  auto* player = truck->getComponent<ParkingPlayerController>();
  auto* notes = truck->getComponent<ParkingCarCheckpoints>();
  // A cone to bump into, and a volume the truck stands in.
  GameObject* cone = nullptr;
  rt.forEachObject(
      [&](GameObject& go) {
        if (!cone && go.compareTag("Cone") && go.activeInHierarchy()) cone = &go;
      },
      false);
  GameObject* zone = rt.createObject("Zone");
  zone->tag = "platform";
  auto* volume = zone->addComponent<BoxCollider>();
  volume->isTrigger = true;
  GameObject* wrong = rt.createObject("Wrong");
  wrong->tag = "wrong";
  auto* wrongVolume = wrong->addComponent<BoxCollider>();
  wrongVolume->isTrigger = true;
  player->onTriggerEnter(*wrongVolume);  // inside a "wrong" zone: the platform test runs in full each frame
  setActiveIf(notes->ParkForwardModeDialogue, true);
  Collision bump;
  bump.collider = cone ? cone->getComponent<Collider>() : nullptr;
  bump.rigidbody = cone ? cone->getComponent<Rigidbody>() : nullptr;
  player->Hits = 1 << 30;  // the bumps go on without failing the level

  constexpr int kFrames = 20000;
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    const auto a = SteadyClock::now();
    for (int f = 0; f < kFrames; ++f) {
      notes->update();
      player->onTriggerStay(*volume);
      if (bump.collider) player->onCollisionEnter(bump);
    }
    best = std::min(best, millis(a) / kFrames);
  }
  std::printf("mode logic: a frame of the cone yard at its busiest (note on show, truck in a volume, a bump)\n");
  std::printf("  %.5f ms a frame   (goal: <= 0.05 ms)\n", best);
  return best <= 0.05;
}

bool sceneLoad() {
  double best = 1e30;
  bool started = true;
  for (int round = 0; round < 5; ++round) {
    Runtime rt;
    const auto a = SteadyClock::now();
    started = loadConeYard(rt) != nullptr && started;
    best = std::min(best, millis(a));
  }
  std::printf("scene load: TruckPark01 on the cone yard, read, built and started (best of 5)\n");
  std::printf("  %.1f ms   (goal: <= 100 ms)%s\n", best, started ? "" : "   the level did not start");
  return started && best <= 100;
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  bool check = false;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--check")) check = true;
  const bool physics = physicsRatio();
  const bool logic = modeLogic();
  const bool load = sceneLoad();
  return check && !(physics && logic && load) ? 1 : 0;
}
