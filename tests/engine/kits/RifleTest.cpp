// The rifle kit: aiming and its limits, zoom, darts in flight and what they
// hand to their target, the laser pointer and the score display.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/Rifle.h"
#include "engine/kits/RifleLaser.h"
#include "engine/kits/RifleScore.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// A target that records its hits and goes down after `hp` damage.
class Target : public Component, public Damageable {
 public:
  int hp = 100;
  struct Hit {
    int damage;
    glm::vec3 velocity;
    std::string part;
    float distance;
  };
  std::vector<Hit> hits;
  bool ApplyDamage(int damage, glm::vec3 velocity, GameObject* hit, float distance) override {
    hits.push_back({damage, velocity, hit ? hit->name : "", distance});
    hp -= damage;
    return hp <= 0;
  }
};

struct Range {
  Runtime rt;
  RifleRig* rig = nullptr;
  Camera* cam = nullptr;

  Range() {
    GameObject* root = rt.createObject("Shooter");
    GameObject* pivot = rt.createObject("Pivot", &root->transform());
    pivot->transform().setLocalPosition({0, 1.6f, 0});
    cam = rt.createObject("Camera", &pivot->transform())->addComponent<Camera>();
    auto* src = root->addComponent<AudioSource>();
    rig = root->addComponent<RifleRig>();
    rig->pitchPivot = &pivot->transform();
    rig->aimCamera = cam;
    rig->audioSource = src;
    rig->shootSound = AudioClips::get("ui7");
    rig->fallbackHitSound = AudioClips::get("ui2");
  }
  // A 2 m box `z` metres ahead at eye height, with a "Head" part on top.
  GameObject* box(const std::string& name, float z, bool damageable = true, bool trigger = false) {
    GameObject* b = rt.createObject(name);
    b->transform().setPosition({0, 1.6f, z});
    b->addComponent<BoxCollider>()->size = glm::vec3(2);
    b->getComponent<BoxCollider>()->isTrigger = trigger;
    if (damageable) b->addComponent<Target>();
    return b;
  }
};
}  // namespace

TEST(RifleRig, AimsByKeysAndOperationsWithinItsLimitsAndFinerWhenZoomed) {
  Range r;
  r.rig->turnSpeed = 30;
  Input::setKey("right", true);
  r.rt.runFor(1.0);
  Input::setKey("right", false);
  EXPECT_NEAR(r.rig->yaw(), 30.f, 1.f);
  EXPECT_GT(r.rig->aimDirection().x, 0.45f);  // turned to the right

  r.rig->AimYaw(500);
  EXPECT_FLOAT_EQ(r.rig->yaw(), r.rig->yawLimit);
  r.rig->AimPitch(-500);
  EXPECT_FLOAT_EQ(r.rig->pitch(), -r.rig->pitchDown);
  EXPECT_LT(r.rig->aimDirection().y, -0.45f);  // looks down
  r.rig->AimPitch(10);
  EXPECT_GT(r.rig->aimDirection().y, 0.15f);

  // Zoomed all the way in, the same held key turns the rig a fraction as far.
  r.rig->AimYaw(0);
  r.rig->SetZoom(1);
  r.rig->Zoom();
  r.rt.runFor(0.5);
  EXPECT_NEAR(r.cam->fieldOfView, r.rig->zoomNarrowFov, 0.01f);
  Input::setKey("left", true);
  r.rt.runFor(1.0);
  Input::setKey("left", false);
  EXPECT_NEAR(r.rig->yaw(), -30.f * r.rig->zoomNarrowFov / r.rig->fieldOfView, 0.5f);

  // The pad: the right stick aims, the right trigger fires once a pull.
  int shots = 0;
  r.rig->onShoot.addListener([&] { ++shots; });
  r.rig->ZoomOut();
  r.rig->AimYaw(0);
  r.rt.runFor(0.5);
  Input::setAxis("gamepad rx", 1);
  Input::setAxis("gamepad rt", 1);
  r.rt.runFor(1.0);
  Input::setAxis("gamepad rx", 0);
  Input::setAxis("gamepad rt", 0);
  EXPECT_NEAR(r.rig->yaw(), 30.f, 1.f);
  EXPECT_EQ(shots, 1);  // held past the reload: still one dart
  r.rt.runFrames(1);
  Input::setAxis("gamepad rt", 1);
  r.rt.runFrames(1);
  Input::setAxis("gamepad rt", 0);
  EXPECT_EQ(shots, 2);

  // Paused at a tiny time scale, a held fire key fires nothing.
  shots = 0;
  Time::setTimeScale(0.0001f);
  Input::newFrame();
  Input::setKey("space", true);
  r.rt.runFrames(3);
  Input::setKey("space", false);
  Time::setTimeScale(1);
  EXPECT_EQ(shots, 0);
}

TEST(RifleRig, ZoomTogglesRaiseTheZoomEventAndTheLensFollowsTheLevel) {
  Range r;
  GameObject* scope = r.rt.createObject("Scope");
  GameObject* model = r.rt.createObject("Model");
  r.rig->scopeOverlay = scope;
  r.rig->rifleModel = model;
  int zooms = 0;
  r.rig->onZoom.addListener([&] { ++zooms; });
  r.rig->SetZoom(0);
  Input::newFrame();
  Input::setKey("z", true);
  r.rt.runFrames(1);
  Input::newFrame();
  Input::setKey("z", false);
  r.rt.runFor(0.5);
  EXPECT_TRUE(r.rig->isZoomed());
  EXPECT_TRUE(scope->activeSelf());
  EXPECT_FALSE(model->activeSelf());
  EXPECT_NEAR(r.cam->fieldOfView, r.rig->zoomWideFov, 0.01f);
  r.rig->SetZoom(2);  // clamped to full zoom
  r.rt.runFor(0.5);
  EXPECT_NEAR(r.cam->fieldOfView, r.rig->zoomNarrowFov, 0.01f);
  r.rig->ZoomIn();  // already zoomed: no event
  r.rig->Zoom();
  r.rt.runFor(0.5);
  EXPECT_EQ(zooms, 2);
  EXPECT_FALSE(scope->activeSelf());
  EXPECT_NEAR(r.cam->fieldOfView, r.rig->fieldOfView, 0.01f);
}

TEST(RifleRig, ADartFliesToItsTargetAndHandsOverDamageVelocityPartAndDistance) {
  Range r;
  GameObject* animal = r.box("Animal", 60);
  GameObject* head = r.rt.createObject("Head", &animal->transform());
  head->transform().setLocalPosition({0, 0, -1.5f});
  head->addComponent<BoxCollider>()->size = glm::vec3(1);
  head->setActive(false);
  r.box("Veil", 30, false, true);  // a trigger volume in the way is passed through
  int shots = 0;
  r.rig->onShoot.addListener([&] { ++shots; });
  r.rig->dartSpeed = 120;
  r.rt.runFrames(1);
  r.rig->Fire();
  r.rig->Fire();  // reloading: no second dart
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(r.rig->dartsInFlight(), 1);
  r.rt.runFor(0.3);  // 36 m: still on its way
  auto* target = animal->getComponent<Target>();
  EXPECT_TRUE(target->hits.empty());
  r.rt.runFor(0.3);
  ASSERT_EQ(target->hits.size(), 1u);
  const Target::Hit& h = target->hits[0];
  EXPECT_EQ(h.damage, r.rig->dartDamage);
  EXPECT_EQ(h.part, "Animal");
  EXPECT_NEAR(h.distance, 59.f, 0.01f);  // to the box's face
  EXPECT_NEAR(h.velocity.z, 120.f, 1e-3f);
  EXPECT_EQ(r.rig->dartsInFlight(), 0);
  EXPECT_EQ(AudioLog::ofClip("ui7").size(), 1u);

  // After the reload a dart that strikes a part below the target finds the target above it.
  head->setActive(true);
  r.rt.runFor(0.5);
  r.rig->Fire();
  r.rt.runFor(1.0);
  ASSERT_EQ(target->hits.size(), 2u);
  EXPECT_EQ(target->hits[1].part, "Head");
}

TEST(RifleRig, ADartOnSomethingThatTakesNoDamageLogsAndSoundsTheFallbackAndOneOutOfRangeIsGone) {
  Range r;
  r.box("Rock", 20, false);
  r.rt.runFrames(1);
  Log::clear();
  r.rig->Fire();
  r.rt.runFor(0.5);
  EXPECT_TRUE(Log::contains("the dart hit Rock, which takes no damage"));
  EXPECT_EQ(AudioLog::ofClip("ui2").size(), 1u);
  EXPECT_EQ(r.rig->dartsInFlight(), 0);

  r.rig->AimYaw(60);  // past the rock, into nothing
  r.rig->range = 50;
  r.rt.runFor(1.0);
  r.rig->Fire();
  r.rt.runFor(0.2);
  EXPECT_EQ(r.rig->dartsInFlight(), 1);
  r.rt.runFor(0.3);
  EXPECT_EQ(r.rig->dartsInFlight(), 0);
  EXPECT_EQ(AudioLog::ofClip("ui2").size(), 1u);
}

TEST(LaserPointer, PutsItsDotWhereTheAimMeetsSomethingAndHidesWhenDisabled) {
  Range r;
  r.box("Wall", 10, false);
  GameObject* beam = r.rt.createObject("Beam");
  GameObject* dot = r.rt.createObject("Dot");
  auto* laser = r.rt.createObject("Laser")->addComponent<LaserPointer>();
  laser->rig = r.rig;
  laser->beam = beam;
  laser->dot = dot;
  r.rt.runFrames(1);
  EXPECT_TRUE(laser->dotVisible());
  EXPECT_NEAR(dot->transform().position().z, 8.95f, 0.01f);
  EXPECT_NEAR(beam->transform().localScale().z, 9.f, 0.01f);
  r.rig->AimYaw(60);
  r.rt.runFrames(1);
  EXPECT_FALSE(laser->dotVisible());
  EXPECT_NEAR(beam->transform().localScale().z, laser->maxLength, 0.01f);
  r.rig->AimYaw(0);
  r.rig->ZoomIn();  // through the scope only the dot
  r.rt.runFrames(1);
  EXPECT_FALSE(beam->activeSelf());
  EXPECT_TRUE(laser->dotVisible());
  laser->setEnabled(false);
  EXPECT_FALSE(beam->activeSelf());
  EXPECT_FALSE(dot->activeSelf());
}

TEST(RifleScore, AddsUpAndShowsTheLastShotForAWhile) {
  Runtime rt;
  auto* total = rt.createObject("Total")->addComponent<Text>();
  auto* shot = rt.createObject("Shot")->addComponent<Text>();
  auto* score = rt.createObject("Score")->addComponent<RifleScore>();
  score->scoreText = total;
  score->lastShotText = shot;
  rt.runFrames(1);
  EXPECT_EQ(total->text, "Score: 0");
  score->AddScore(10, 84.4f, 0);
  score->AddScore(15, 120.6f, 2);
  EXPECT_EQ(total->text, "Score: 25");
  EXPECT_EQ(shot->text, "+15  121 m  x2");
  EXPECT_TRUE(shot->gameObject().activeSelf());
  rt.runFor(2.1);
  EXPECT_FALSE(shot->gameObject().activeSelf());
}
