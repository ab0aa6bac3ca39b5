// Traffic figures: 70, 200 and 700 traffic cars (five kinematic to two
// wheel-driven) on a loop that grows with them, so the road is as busy in
// each. Per frame at 60 frames a second (physics at 50 steps a second): the
// game-logic share of a frame (the cars' sensors, steering and torques with
// the frame's own dispatch) and the physics step time, both in the thread's
// own CPU time (a shared machine's other work does not count in them). The
// sizes run in turn, three times over, the quietest round of each counts, and
// every ratio is taken between figures of this one run.
// Goals: logic grows linearly (700 cars at most 12 times 70) and 200 cars
// take under 0.2 ms.
//
//   build/release/bench/traffic/bench_traffic
//   build/release/bench/traffic/bench_traffic --cars N   one size only, for profiling
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/common/StepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"
#include "game/traffic/AICarScript.h"
#include "game/traffic/AITraffic.h"

using namespace engine;
using SteadyClock = benchworld::ThreadClock;

namespace {

constexpr float kCorner = 40;

// A rounded rectangle of waypoints, clockwise seen from above.
// About 17 m of road a car: 1.2 km for 70 cars.
std::vector<glm::vec3> loopPoints(float halfX, float halfZ) {
  std::vector<glm::vec3> pts;
  auto straight = [&](glm::vec2 a, glm::vec2 b) {
    const int n = static_cast<int>(glm::length(b - a) / 10) + 1;
    for (int i = 0; i < n; ++i) {
      const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / n);
      pts.push_back({p.x, 0, p.y});
    }
  };
  auto corner = [&](glm::vec2 c, float from) {
    for (int i = 0; i < 6; ++i) {
      const float a = glm::radians(from - 90.f * i / 6);
      pts.push_back({c.x + kCorner * std::cos(a), 0, c.y + kCorner * std::sin(a)});
    }
  };
  const float x = halfX - kCorner, z = halfZ - kCorner;
  straight({-x, halfZ}, {x, halfZ});
  corner({x, z}, 90);
  straight({halfX, z}, {halfX, -z});
  corner({x, -z}, 0);
  straight({x, -halfZ}, {-x, -halfZ});
  corner({-x, -z}, -90);
  straight({-halfX, -z}, {-halfX, z});
  corner({-x, z}, 180);
  return pts;
}

struct Figures {
  double logic = 0;    // median us a frame
  double physics = 0;  // median us a step
  double perRay = 0, bareRay = 0;
  int braking = 0, kinematic = 0;
  int rayHits = 0;  // of both sets of rays (the same rays twice)
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

Figures measure(int cars) {
  Runtime rt;
  benchworld::ThreadStepClock clock;
  benchworld::ThreadStepTimer timer(rt, clock);

  const float scale = static_cast<float>(cars) / 70.f;
  const float halfX = 220 * scale, halfZ = 90 * scale;
  GameObject* ground = rt.createObject("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>()->size = {2 * halfX + 100, 1, 2 * halfZ + 100};

  const std::vector<glm::vec3> pts = loopPoints(halfX, halfZ);
  GameObject* loop = rt.createObject("Loop");
  for (const glm::vec3& p : pts) rt.createObject("W", &loop->transform())->transform().setPosition(p);

  // Two of every seven cars are wheel-driven, spread evenly round the loop.
  const int wheeledCars = cars * 2 / 7, n = static_cast<int>(pts.size());
  int kinematic = 0, wheeled = 0;
  for (int i = 0; i < cars; ++i) {
    const bool wheel = wheeled * cars < wheeledCars * (i + 1) && wheeled < wheeledCars;
    const int at = (i * n) / cars, next = (at + 1) % n;
    const glm::vec3 d = pts[next] - pts[at];
    const glm::quat heading = glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0));
    if (wheel) {
      GameObject* car = instantiate(Templates::get("TrafficCarWheeled"), pts[at], heading);
      auto* ai = car->getComponent<WheelDrivenCar>();
      ai->PathGroup = &loop->transform();
      ai->currentPathobj = next;
      ++wheeled;
    } else {
      GameObject* car = instantiate(Templates::get("TrafficCar"), pts[at] + glm::vec3(0, 0.35f, 0), heading);
      auto* ai = car->getComponent<AITraffic>();
      ai->PathGroup = &loop->transform();
      ai->currentPathObject = next;
      ++kinematic;
    }
  }

  rt.runFor(6.0);  // everyone up to speed and queued as they will be

  constexpr int kFrames = 300;
  std::vector<double> logic, physics;
  for (int f = 0; f < kFrames; ++f) {
    const double before = clock.seconds;
    const uint64_t stepsBefore = PhysicsWorld::get().stats().steps;
    const auto a = SteadyClock::now();
    rt.frame(1.0 / 60);
    const double frame = std::chrono::duration<double>(SteadyClock::now() - a).count();
    const double step = clock.seconds - before;
    const int stepsNow = static_cast<int>(PhysicsWorld::get().stats().steps - stepsBefore);
    logic.push_back((frame - step) * 1e6);
    if (stepsNow > 0) physics.push_back(step / stepsNow * 1e6);
  }
  Figures out;
  out.logic = median(logic);
  out.physics = median(physics);
  out.kinematic = kinematic;
  for (AITraffic* k : rt.findObjectsOfType<AITraffic>()) out.braking += k->ApplyBrakes ? 1 : 0;

  // What one sensor ray costs in this world (cast as the cars cast theirs),
  // beside the same ray straight on Bullet without the engine bringing the
  // world up to date first.
  constexpr int kRays = 2000;
  QueryFilter sensor;
  sensor.frameSettings = true;
  const auto r0 = SteadyClock::now();
  int hits = 0;
  for (int i = 0; i < kRays; ++i)
    hits += Physics::raycast(pts[i % n] + glm::vec3(0, 0.9f, 0), {0, 0, 1}, 5.f, sensor) ? 1 : 0;
  out.perRay = std::chrono::duration<double, std::micro>(SteadyClock::now() - r0).count() / kRays;
  btDiscreteDynamicsWorld& bullet = PhysicsWorld::get().bulletWorld();
  const auto b0 = SteadyClock::now();
  for (int i = 0; i < kRays; ++i) {
    const glm::vec3 o = pts[i % n] + glm::vec3(0, 0.9f, 0);
    const btVector3 from(o.x, o.y, o.z), to(o.x, o.y, o.z + 5);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    bullet.rayTest(from, to, cb);
    hits += cb.hasHit() ? 1 : 0;
  }
  out.bareRay = std::chrono::duration<double, std::micro>(SteadyClock::now() - b0).count() / kRays;
  out.rayHits = hits;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  if (argc == 3 && std::strcmp(argv[1], "--cars") == 0) {
    const int cars = std::atoi(argv[2]);
    for (int round = 0; round < 3; ++round) {
      const Figures f = measure(cars);
      std::printf("traffic %d cars: game logic %.1f us a frame, physics step %.1f us\n", cars, f.logic, f.physics);
    }
    return 0;
  }
  constexpr int kSizes[] = {70, 200, 700};
  std::vector<double> logic[3], physics[3];
  Figures last[3];
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 3; ++i) {
      last[i] = measure(kSizes[i]);
      logic[i].push_back(last[i].logic);
      physics[i].push_back(last[i].physics);
    }
  double l[3], p[3];
  for (int i = 0; i < 3; ++i) {
    std::sort(logic[i].begin(), logic[i].end());
    std::sort(physics[i].begin(), physics[i].end());
    l[i] = logic[i].front();  // the quietest round
    p[i] = physics[i].front();
  }
  for (int i = 0; i < 3; ++i)
    std::printf(
        "traffic %3d cars: game logic %8.1f us a frame, physics step %8.1f us; one sensor ray %.2f us "
        "(%.2f us the ray itself; %d hits); %d of %d kinematic cars braking\n",
        kSizes[i], l[i], p[i], last[i].perRay, last[i].bareRay, last[i].rayHits, last[i].braking, last[i].kinematic);
  const double r200 = l[1] / l[0], r700 = l[2] / l[0];
  std::printf(
      "logic 70 : 200 : 700 cars = 1 : %.1f : %.1f (linear would be 1 : 2.9 : 10; goal: 700 cars <= 12x 70: %s)\n",
      r200, r700, r700 <= 12 ? "ok" : "OVER");
  std::printf("logic with 200 cars: %.1f us a frame (goal < 200 us: %s)\n", l[1], l[1] < 200 ? "ok" : "OVER");
  return 0;
}
