// The camera cart on its track and the small particle effect.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/kits/DollyCart.h"
#include "engine/kits/ParticleBurst.h"

#include "engine/core/Compiler.h"

// The whole file: its names are "text" + std::to_string(n) (see Compiler.h).
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

using namespace engine;

namespace {
// Runs carts along tracks, and a particle effect on its own, through simulated time, then checks
// poses and counts within small margins. The helper places one child object per point, in order,
// before it adds the DollyTrack to their parent. A cart is handed its track by pointer, so both
// are made in the same Runtime, and its speed then carries its position along the track as frames
// run.
DollyTrack* track(Runtime& rt, std::initializer_list<glm::vec3> points, bool loop = false) {
  GameObject* t = rt.createObject("Track");
  int i = 0;
  for (const glm::vec3& p : points)
    rt.createObject("P" + std::to_string(i++), &t->transform())->transform().setPosition(p);
  auto* d = t->addComponent<DollyTrack>();
  d->loop = loop;
  return d;
}
}  // namespace

TEST(DollyCart, RunsAlongTheTrackAndStopsAtItsEnd) {
  Runtime rt;
  DollyTrack* t = track(rt, {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  EXPECT_FLOAT_EQ(t->length(), 20.f);
  auto* cart = rt.createObject("Cart")->addComponent<DollyCart>();
  cart->track = t;
  cart->speed = 5;
  rt.runFor(3.0);  // 15 m: past the corner, 5 m along the second leg
  const glm::vec3 p = cart->transform().position();
  EXPECT_NEAR(p.x, 5.f, 0.2f);
  EXPECT_NEAR(p.z, 10.f, 1e-3f);
  EXPECT_GT(cart->transform().forward().x, 0.99f);  // faces along the leg it is on
  // Another 10 m would bring the cart to 25 m on a 20 m track, so it has to stop at the last
  // point, x = 10.
  rt.runFor(2.0);
  EXPECT_TRUE(cart->atEnd());
  EXPECT_NEAR(cart->transform().position().x, 10.f, 1e-3f);
}

TEST(DollyCart, ALoopedTrackWrapsRoundAndABackwardsCartRunsBack) {
  Runtime rt;
  DollyTrack* t = track(rt, {{0, 0, 0}, {0, 0, 10}}, true);
  EXPECT_FLOAT_EQ(t->length(), 20.f);  // there and back again
  // 25 wraps to 5 on the 20 m loop, which is on the way out.
  EXPECT_NEAR(t->pointAt(25).z, 5.f, 1e-4f);
  // -5 wraps to 15, which is 5 m into the way back and so again at z = 5.
  EXPECT_NEAR(t->pointAt(-5).z, 5.f, 1e-4f);
  DollyTrack* open = track(rt, {{0, 0, 0}, {0, 0, 10}});
  auto* cart = rt.createObject("Cart")->addComponent<DollyCart>();
  cart->track = open;
  // Starts at the far end of the open track: 10 - 4 * 1 = 6 after one second.
  cart->position = 10;
  cart->speed = -4;
  rt.runFor(1.0);
  EXPECT_NEAR(cart->transform().position().z, 6.f, 0.1f);
  EXPECT_FALSE(cart->atEnd());
}

TEST(DollyCart, AnEmptyTrackLeavesTheCartWhereTheTrackStands) {
  Runtime rt;
  DollyTrack* t = track(rt, {});
  // With no points to follow, the track's own position is what the cart takes, whatever its speed.
  t->transform().setPosition({3, 0, 0});
  auto* cart = rt.createObject("Cart")->addComponent<DollyCart>();
  cart->track = t;
  cart->speed = 5;
  rt.runFor(0.5);
  EXPECT_NEAR(cart->transform().position().x, 3.f, 1e-4f);
}

TEST(ParticleBurst, EmitsAtItsRateLivesItsLifetimeAndStaysWithinItsPool) {
  Runtime rt;
  GameObject* go = rt.createObject("Flame");
  auto* fx = go->addComponent<ParticleBurst>();
  fx->rate = 60;
  fx->lifetime = 0.5f;
  fx->maxParticles = 100;
  rt.runFor(1.0);
  // 60 a second for one second; the margin allows for rounding to whole frames.
  EXPECT_NEAR(fx->emittedCount(), 60, 2);
  EXPECT_NEAR(fx->liveCount(), 30, 3);  // half a second's worth in flight
  fx->maxParticles = 8;                 // read once: the pool keeps its size
  // Switching the object off drops the live particles at once, without waiting for a frame.
  go->setActive(false);
  EXPECT_EQ(fx->liveCount(), 0);
  go->setActive(true);
  fx->rate = 1000;
  // 1000 a second for 0.2 s asks for 200 particles, none old enough to expire, so the pool's 100
  // is what holds the count down.
  rt.runFor(0.2);
  EXPECT_LE(fx->liveCount(), 100);
}

TEST(ParticleBurst, TheSameSeedGivesTheSameFlight) {
  auto run = [] {
    Runtime rt;
    auto* fx = rt.createObject("Flame")->addComponent<ParticleBurst>();
    fx->seed = 7;
    // No steady emission, so the one particle from Emit is the only one in flight and the first
    // child is the one to read.
    fx->rate = 0;
    rt.runFrames(1);
    fx->Emit(1);
    rt.runFor(0.1);
    return fx->gameObject().transform().child(0)->position();
  };
  // Compared exactly: each run has its own Runtime, so equal seeds must give equal bits.
  EXPECT_EQ(run(), run());
}

TEST(DollyCart, LooksAtATaggedTargetOnceOneAppears) {
  Runtime rt;
  DollyTrack* t = track(rt, {{0, 0, 0}, {0, 0, 10}});
  auto* cart = rt.createObject("Cart")->addComponent<DollyCart>();
  cart->track = t;
  cart->lookAtTag = "Player";
  rt.runFrames(2);
  EXPECT_GT(cart->transform().forward().z, 0.99f);  // along the track until then
  GameObject* car = rt.createObject("Car");
  car->tag = "Player";
  // Off to the side of the track, so facing the target cannot be mistaken for facing along it.
  car->transform().setPosition({10, 0, 0});
  rt.runFrames(1);
  EXPECT_GT(cart->transform().forward().x, 0.99f);
}

TRUCKGAME_GCC12_STRING_APPEND_END
