// The stunt mode's costs.
//
//   bench_stunt [--check] [GAME SCRIPT]
//
//   1. physics: the stunt car driving into 150 burst-box pieces and drums, all
//      awake, built through the engine and straight on Bullet; the cost of a
//      fixed step of each and their ratio (goal: at most 1.15);
//   2. the ghost: what noting a step of the run, and playing a stored run
//      back, cost a frame (goal: at most 0.02 ms);
//   3. a whole course played headless by the game (GAME, the build's own
//      unless given) on a course script (SCRIPT, the last course's unless
//      given), as a multiple of real time (goal: at least 200x).
// --check exits with 1 when a goal is missed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/BodiesAndVehicle.h"
#include "bench/common/HeadlessRun.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/stunt/StuntGhost.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kPieces = 150;
const glm::vec3 kCarSize{1.9f, 1.0f, 4.2f};

double micros(SteadyClock::time_point a) {
  return std::chrono::duration<double, std::micro>(SteadyClock::now() - a).count();
}

// Pieces and drums in a heap 12 m ahead of the car: half 0.75 m cubes of
// 6 kg, half 25 kg drums, dropped so that all are awake and tumbling when the
// car ploughs through them.
std::vector<std::pair<glm::vec3, bool>> heap() {
  std::vector<std::pair<glm::vec3, bool>> out;
  for (int i = 0; i < kPieces; ++i) {
    const int layer = i / 25, k = i % 25;
    out.push_back({{-4.f + (k % 5) * 2.f, 1.f + layer * 1.6f, 12.f + (k / 5) * 2.f}, i % 2 == 0});
  }
  return out;
}

bool physicsRatio() {
  benchworld::Layout l;
  for (auto& [p, cube] : heap())
    l.bodies.push_back({p, cube ? glm::vec3(0.75f) : glm::vec3(0.9f, 1.3f, 0.9f), cube ? 6.f : 25.f});
  const auto [bestOurs, bestRaw] = benchworld::compare(l, 300);
  const double best = bestOurs / bestRaw;
  std::printf("physics: stunt car and %d awake pieces and drums, us a fixed step (best of 5 runs)\n", kPieces);
  std::printf("  ours %.1f   raw Bullet %.1f   ratio %.3f   (goal: ratio <= 1.15)\n", bestOurs, bestRaw, best);
  return best <= 1.15;
}

// ---- the ghost -----------------------------------------------------------------------------

bool ghostCost() {
  Runtime rt;
  GameObject* car = rt.createObject("StuntCar");
  car->addComponent<BoxCollider>()->size = kCarSize;
  car->addComponent<Rigidbody>()->mass = 1200;
  car->addComponent<VehicleController>();
  GameObject* model = rt.createObject("GhostCar");
  auto* ghost = rt.createObject("Ghost")->addComponent<StuntGhost>();
  ghost->GhostCar = model;
  // A stored best run of 60 s to play back.
  GhostRun best;
  best.finishStep = 3000;
  best.samples.resize(3000);
  for (size_t i = 0; i < best.samples.size(); ++i) best.samples[i].position = {0, 0.5f, 0.3f * static_cast<float>(i)};
  ghoststore::save(0, best);
  constexpr int kSteps = 3000;
  double recordOnly = 1e30, withGhost = 1e30;
  for (int round = 0; round < 5; ++round) {
    for (int shown = 0; shown < 2; ++shown) {
      if (!shown) ghoststore::forget(0);
      else ghoststore::save(0, best);
      ghost->begin(0, car);
      const auto a = SteadyClock::now();
      for (int k = 0; k < kSteps; ++k) ghost->fixedUpdate();
      const double us = micros(a) / kSteps;
      (shown ? withGhost : recordOnly) = std::min(shown ? withGhost : recordOnly, us);
    }
  }
  // 60 frames a second take 50 steps: a frame costs 5/6 of a step's ghost work.
  const double perFrameMs = withGhost * (50.0 / 60.0) / 1000.0;
  std::printf(
      "ghost: noting a step %.3f us, noting and playing back %.3f us; %.5f ms a frame "
      "(goal: at most 0.02 ms)\n",
      recordOnly, withGhost, perFrameMs);
  return perFrameMs <= 0.02;
}

// ---- a whole course headless -----------------------------------------------------------------

bool courseSpeed(const char* game, const char* script) {
  const double best = benchrun::headlessSpeed(game, script);
  if (best <= 0) {
    std::printf("course: the headless run failed\n");
    return false;
  }
  std::printf("course: the last course played headless at %.0fx real time, whole process (goal: at least 200x)\n",
              best);
  return best >= 200;
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  bool check = false;
  std::vector<const char*> rest;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--check")) check = true;
    else rest.push_back(argv[i]);
  }
  bool ok = physicsRatio();
  ok = ghostCost() && ok;
  ok = courseSpeed(rest.size() >= 2 ? rest[0] : TRUCKGAME_GAME, rest.size() >= 2 ? rest[1] : TRUCKGAME_COURSE_SCRIPT) &&
       ok;
  return check && !ok ? 1 : 0;
}
