// Animal figures: a shooting ground with eight animals awake, made from the
// animal templates. Two zebras and a rhino roam (Enemy), the elephant rides
// its cart along a track and is slowed to a stop, the lion and the tiger
// leap between rocks and run into the jungle, the gorilla hops, and a second
// lion walks; every animal's animator poses its joints each frame, and a
// rifle fires a dart every half second at one of them, so the damage
// components count hits and keep the health bar. Per frame at 60 frames a
// second: the game-logic share (the frame less its physics step).
// Goal: at most 0.2 ms a frame.
//
//   build/release/bench/animals/bench_animals
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/StepClock.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/kits/DollyCart.h"
#include "engine/kits/Rifle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"
#include "game/animals/AnimalController.h"
#include "game/animals/DamageManager.h"
#include "game/animals/ElephantController.h"
#include "game/animals/Enemy.h"
#include "game/animals/GorillaAnimationController.h"
#include "game/animals/LionJump.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

Transform* point(Runtime& rt, const char* name, glm::vec3 p) {
  GameObject* o = rt.createObject(name);
  o->transform().setPosition(p);
  return &o->transform();
}

GameObject* animal(const char* kind, glm::vec3 at, float yaw = 0) {
  GameObject* a = instantiate(Templates::get(kind), at, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  if (!a) {
    std::fprintf(stderr, "no template %s\n", kind);
    std::exit(1);
  }
  a->getComponent<DamageManager>()->hp = 1000000;  // awake for the whole run
  return a;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double measure() {
  Runtime rt;
  benchworld::StepClock clock;
  benchworld::StepTimer timer(rt, clock);
  GameObject* ground = rt.createObject("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>()->size = {600, 1, 600};

  std::vector<GameObject*> herd;
  for (auto [kind, x] : {std::pair{"Zebra", -20.f}, {"Zebra", -12.f}, {"Rhino", 14.f}}) {
    GameObject* a = animal(kind, {x, 0, 60});
    auto* walker = a->addComponent<Enemy>();
    walker->PatolDistance = 40;
    walker->seed = static_cast<unsigned>(x * 10 + 1000);
    herd.push_back(a);
  }
  GameObject* track = rt.createObject("Track");
  for (int i = 0; i < 4; ++i)
    rt.createObject("P", &track->transform())->transform().setPosition({30.f - 20 * i, 0, 90.f + (i % 2) * 10});
  GameObject* elephant = animal("Elephant", {30, 0, 90});
  auto* cart = elephant->getComponent<ElephantController>()->dollyCart.get();
  cart->track = track->addComponent<DollyTrack>();
  cart->speed = 3;
  herd.push_back(elephant);
  GameObject* lion = animal("Lion", {0, 0, 50});
  GameObject* tiger = animal("Tiger", {8, 0, 70});
  GameObject* gorilla = animal("Gorilla", {-6, 0, 80});
  GameObject* walker = animal("Lion", {-30, 0, 100}, 90);
  herd.insert(herd.end(), {lion, tiger, gorilla, walker});

  auto* lj = lion->getComponent<LionJump>();
  lj->startPos = point(rt, "Start", {0, 0, 50});
  lj->upPos = point(rt, "Up", {0, 2, 56});
  lj->downPos = point(rt, "Down", {0, 0, 62});
  lj->forwardPos = point(rt, "Forward", {0, 0, 72});
  auto* tj = tiger->getComponent<LionJump>();
  tj->from = point(rt, "From", {8, 0, 70});
  tj->to = point(rt, "To", {10, 1, 76});
  tj->target = point(rt, "Target", {30, 0, 120});
  GameObject* rock = rt.createObject("Rock");

  auto* rig = rt.createObject("Shooter")->addComponent<RifleRig>();
  rig->transform().setPosition({0, 1.6f, 0});
  rig->reloadSeconds = 0.5f;
  rt.runFrames(1);
  walker->getComponent<AnimalController>()->PlayAnimationByName("Walk");

  constexpr int kFrames = 600;  // ten seconds
  std::vector<double> logic;
  int shot = 0;
  for (int f = 0; f < kFrames; ++f) {
    if (f == 0) lj->TigerEntry();
    if (f == 90) lj->TigerJumpDown();
    if (f == 30) tj->CustomJump();
    if (f == 200) elephant->getComponent<ElephantController>()->StopElephant();
    if (f % 90 == 0) {
      rock->transform().setPosition(gorilla->transform().position() + glm::vec3(f % 180 ? 2 : -2, 0, 1));
      gorilla->getComponent<GorillaAnimationController>()->CustomJump(rock);
    }
    if (rig->canFire()) {  // aim at the next animal, then fire
      GameObject* target = herd[static_cast<size_t>(shot++) % herd.size()];
      const glm::vec3 to = target->transform().position() + glm::vec3(0, 1, 0) - rig->transform().position();
      rig->AimYaw(glm::degrees(std::atan2(to.x, to.z)));
      rig->AimPitch(glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z)))));
      rig->Fire();
    }
    const double before = clock.seconds;
    const auto a = SteadyClock::now();
    rt.frame(1.0 / 60);
    const double frame = std::chrono::duration<double>(SteadyClock::now() - a).count();
    logic.push_back((frame - (clock.seconds - before)) * 1e6);
  }
  int hits = 0;
  for (GameObject* g : herd) hits += g->getComponent<DamageManager>()->hp < 1000000;
  std::string states;
  for (GameObject* g : herd) states += " " + g->name + ":" + g->getComponent<Animator>()->currentState();
  std::printf("  %d of %d animals struck by darts; elephant cart speed %.2f m/s at the end;%s\n", hits,
              static_cast<int>(herd.size()), cart->speed, states.c_str());
  return median(logic);
}

}  // namespace

int main() {
  Log::setEcho(false);
  double best = 1e9;
  for (int round = 0; round < 3; ++round) best = std::min(best, measure());
  std::printf(
      "animals: 8 awake (animation, path following, damage): game logic %.1f us a frame "
      "(goal <= 200 us: %s)\n",
      best, best <= 200 ? "ok" : "OVER");
  return 0;
}
