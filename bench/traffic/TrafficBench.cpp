// Traffic figures: 50 kinematic and 20 wheel-driven traffic cars on one loop.
// Printed side by side, per frame at 60 frames a second (physics at 50 steps a
// second): the game-logic share of a frame (the cars' sensors, steering and
// torques with the frame's own dispatch; goal: under 0.2 ms) and the physics
// step time.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"
#include "game/traffic/AICarScript.h"
#include "game/traffic/AITraffic.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kKinematic = 50, kWheeled = 20;
constexpr float kHalfX = 220, kHalfZ = 90, kCorner = 40;  // about 700 m of road

// Times the physics step: one system just before the physics world, one just after.
struct StepClock {
  SteadyClock::time_point started;
  double seconds = 0;
};
struct StepStart : System {
  StepClock* clock;
  explicit StepStart(StepClock* c) : clock(c) {}
  void fixedStep(float) override { clock->started = SteadyClock::now(); }
};
struct StepStop : System {
  StepClock* clock;
  explicit StepStop(StepClock* c) : clock(c) {}
  void fixedStep(float) override {
    clock->seconds += std::chrono::duration<double>(SteadyClock::now() - clock->started).count();
  }
};

// A rounded rectangle of waypoints, clockwise seen from above.
std::vector<glm::vec3> loopPoints() {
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
  const float x = kHalfX - kCorner, z = kHalfZ - kCorner;
  straight({-x, kHalfZ}, {x, kHalfZ});
  corner({x, z}, 90);
  straight({kHalfX, z}, {kHalfX, -z});
  corner({x, -z}, 0);
  straight({x, -kHalfZ}, {-x, -kHalfZ});
  corner({-x, -z}, -90);
  straight({-kHalfX, -z}, {-kHalfX, z});
  corner({-x, z}, 180);
  return pts;
}

}  // namespace

int main() {
  Log::setEcho(false);
  Runtime rt;
  StepClock clock;
  StepStart start(&clock);
  StepStop stop(&clock);
  rt.addSystem(&start);
  rt.system<PhysicsWorld>();
  rt.addSystem(&stop);

  GameObject* ground = rt.createObject("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>()->size = {2 * kHalfX + 100, 1, 2 * kHalfZ + 100};

  const std::vector<glm::vec3> pts = loopPoints();
  GameObject* loop = rt.createObject("Loop");
  for (const glm::vec3& p : pts) rt.createObject("W", &loop->transform())->transform().setPosition(p);

  // Every fourth car or so is wheel-driven, spread evenly round the loop.
  const int cars = kKinematic + kWheeled, n = static_cast<int>(pts.size());
  int kinematic = 0, wheeled = 0;
  for (int i = 0; i < cars; ++i) {
    const bool wheel = wheeled * cars < kWheeled * (i + 1) && wheeled < kWheeled;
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
  std::printf("traffic: %d kinematic and %d wheel-driven cars on a loop of %d waypoints\n", kinematic, wheeled, n);

  rt.runFor(10.0);  // everyone up to speed and queued as they will be

  constexpr int kFrames = 1200;
  std::vector<double> logic, physics;
  int steps = 0;
  for (int f = 0; f < kFrames; ++f) {
    const double before = clock.seconds;
    const uint64_t stepsBefore = PhysicsWorld::get().stats().steps;
    const auto a = SteadyClock::now();
    rt.frame(1.0 / 60);
    const double frame = std::chrono::duration<double>(SteadyClock::now() - a).count();
    const double step = clock.seconds - before;
    const int stepsNow = static_cast<int>(PhysicsWorld::get().stats().steps - stepsBefore);
    steps += stepsNow;
    logic.push_back((frame - step) * 1e6);
    if (stepsNow > 0) physics.push_back(step / stepsNow * 1e6);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s / v.size();
  };
  int braking = 0;
  for (AITraffic* k : rt.findObjectsOfType<AITraffic>()) braking += k->ApplyBrakes ? 1 : 0;
  std::printf("game logic a frame (sensors, steering, torques; physics excluded): median %.1f us, mean %.1f us (goal < 200 us)\n",
              median(logic), mean(logic));
  std::printf("physics step: median %.1f us, mean %.1f us (%d steps over %d frames)\n", median(physics),
              mean(physics), steps, kFrames);
  std::printf("kinematic cars braking at the end: %d of %d\n", braking, kinematic);

  // What one sensor ray costs in this world, since the cars cast up to 210 a frame.
  constexpr int kRays = 2000;
  const auto r0 = SteadyClock::now();
  int hits = 0;
  for (int i = 0; i < kRays; ++i) hits += Physics::raycast(pts[i % n] + glm::vec3(0, 0.9f, 0), {0, 0, 1}, 5.f) ? 1 : 0;
  const double perRay = std::chrono::duration<double, std::micro>(SteadyClock::now() - r0).count() / kRays;
  // The same rays straight on the Bullet world, without the engine bringing it up to date first.
  btDiscreteDynamicsWorld& bullet = PhysicsWorld::get().bulletWorld();
  const auto b0 = SteadyClock::now();
  int bareHits = 0;
  for (int i = 0; i < kRays; ++i) {
    const glm::vec3 o = pts[i % n] + glm::vec3(0, 0.9f, 0);
    const btVector3 from(o.x, o.y, o.z), to(o.x, o.y, o.z + 5);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    bullet.rayTest(from, to, cb);
    bareHits += cb.hasHit() ? 1 : 0;
  }
  const double bare = std::chrono::duration<double, std::micro>(SteadyClock::now() - b0).count() / kRays;
  std::printf("one sensor ray in this world: %.2f us, of which %.2f us is the ray itself and the rest the world "
              "brought up to date before the query (%d and %d of %d hit)\n",
              perRay, bare, hits, bareHits, kRays);
  return 0;
}
