/*
 * Follows the stunt car along its course and reacts to what it touches. start() flattens the
 * course's checkpoints into a path, update() moves the target along it by distance, and respawn()
 * uses the same counter to find the last point passed. Trigger and collision callbacks switch
 * cameras, report the finish, or break boxes and drums. Removals and pushes are left to
 * fixedUpdate(), which works on the physics clock.
 */
#include "game/stunt/PlayerScript.h"

#include <algorithm>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Instantiate.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/LevelDataScriptNew.h"
#include "game/shell/Keys.h"
#include "game/stunt/GameManagerStunt.h"

namespace {
constexpr const char* kActionCamName = "ActionCam";
constexpr const char* kVehicleCamName = "VehicleCamera";
constexpr float kUpsetSeconds = 3;

// Accepts null, so optional cameras and images need no test at the call.
void show(engine::GameObject* go, bool on) {
  if (go) go->setActive(on);
}

// Every active descendant, depth first, without the root.
void collect(engine::Transform& root, std::vector<engine::Ref<engine::Transform>>& out) {
  for (size_t i = 0; i < root.childCount(); ++i) {
    engine::Transform* c = root.child(i);
    // Skipping before the recursion leaves out the whole branch below an inactive child.
    if (!c->gameObject().activeInHierarchy()) continue;
    out.emplace_back(c);
    collect(*c, out);
  }
}
}  // namespace

void PlayerScript::start() {
  // The manager normally sets itself when it spawns the car; the search covers a car that got here
  // another way.
  if (!manager)
    if (auto* found = engine::Runtime::current().findObjectOfType<GameManagerStunt>()) manager = found;
  body_ = get<engine::Rigidbody>();
  controller_ = get<engine::VehicleController>();
  path.clear();
  counter = 0;
  LevelDataScriptNew* record = manager ? manager->CurrentLevlScriptData.get() : nullptr;
  if (record && record->checkpoints) collect(*record->checkpoints, path);
  if (path.empty()) engine::Log::info("This stunt course has no path points: a fall leaves the car where it lands");
  // counter is the index of the point the car is heading for, so 0 means that none has been
  // reached yet.
  Target = path.empty() ? nullptr : path.front().get();
  actionCam_ = engine::find(kActionCamName);
  vehicleCam_ = engine::find(kVehicleCamName);
  show(actionCam_.get(), false);
  show(CHeckPointImage.get(), false);
}

void PlayerScript::update() {
  // The bound stops the counter at the last index: with 5 points it ends at 4, and Target stays on
  // the last point.
  if (Target && counter < static_cast<int>(path.size()) - 1 &&
      glm::length(transform().position() - Target->position()) < DstanceFromPoint) {
    // The first point is passed silently; from the second on, the checkpoint image shows for two
    // seconds.
    if (counter == 0) {
      counter = 1;
    } else {
      if (CHeckPointImage) {
        CHeckPointImage->setActive(true);
        invoke("HidingCHeckPointImage", 2);
      }
      ++counter;
    }
    Target = path[static_cast<size_t>(counter)].get();
  }
}

// The pushes of a burst box and of the drums go with the physics steps, not
// with the frames, so they push as hard at any frame rate and a replayed run
// meets them on the same steps; each step gives what a 60 fps frame would.
void PlayerScript::fixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  // With a step of 0.02 s this is 1.2. A push of 8 then becomes 9.6 per step, and 50 steps add up
  // to the same 480 as 60 frames of 8.
  const float perStep = dt * 60.f;
  // Boxes and drums due to go leave the physics world on this step.
  const double now = engine::Time::fixedTime();
  for (auto it = removals_.begin(); it != removals_.end();) {
    // The tiny margin absorbs rounding in the clock, so an object due exactly on this step does
    // not wait for the next one.
    if (it->second > now + 1e-9) {
      ++it;
      continue;
    }
    // The object may already be gone by another way; its entry is dropped all the same.
    if (engine::GameObject* go = it->first.get()) {
      go->setActive(false);
      engine::destroy(go);
    }
    it = removals_.erase(it);
  }
  // Ours: a car left on its roof or side, hardly moving, goes back to the
  // last path point after a few seconds, as it would after a fall.
  const engine::Rigidbody* rb = body_.get();
  // up().y is 1 when upright, 0 on the side and -1 on the roof. Below 0.3 the car leans more than
  // about 72 degrees. A car without a body never counts as upset.
  const bool upset = transform().up().y < 0.3f && rb && glm::length(rb->velocity()) < 2.f;
  // One step upright or moving faster starts the count again, so the three seconds must be
  // unbroken.
  upsetFor_ = upset ? upsetFor_ + dt : 0.f;
  if (upsetFor_ > kUpsetSeconds) {
    upsetFor_ = 0;
    respawn();
  }
  if (shattered_) pushAround(transform().forward(), 8 * perStep);
  if (ExplodeDrumsbool) pushAround(transform().up(), 1 * perStep);
}

void PlayerScript::pushAround(const glm::vec3& direction, float impulse) {
  // A car of scale 1 gets half extents of 2, a box 4 units wide. The identity rotation keeps it
  // aligned with the world axes whatever way the car faces.
  const glm::vec3 half = transform().lossyScale() * 2.f;
  std::vector<engine::Rigidbody*> pushed;
  for (engine::Collider* c : engine::Physics::overlapBox(transform().position(), half, glm::quat(1, 0, 0, 0))) {
    engine::Rigidbody* rb = c->attachedRigidbody();
    if (!rb || rb->isKinematic() || std::find(pushed.begin(), pushed.end(), rb) != pushed.end()) continue;
    pushed.push_back(rb);  // a body with several colliders is pushed once
    rb->addForce(direction * impulse, engine::ForceMode::Impulse);
  }
}

void PlayerScript::respawn() {
  // The speed is cleared before the early returns, so a car that has reached no point yet is still
  // brought to rest where it is.
  if (engine::Rigidbody* rb = body_.get()) {
    rb->setVelocity(glm::vec3(0));
    rb->setAngularVelocity(glm::vec3(0));
  }
  if (counter <= 0 || path.empty()) return;
  // When heading for point 3 the car goes back to point 2, taking that point's rotation as well.
  engine::Transform* back = path[static_cast<size_t>(counter - 1)].get();
  if (!back) return;
  transform().setPositionAndRotation(back->position(), back->rotation());
  engine::Log::info("The stunt car is back at path point " + std::to_string(counter - 1));
}

void PlayerScript::onTriggerEnter(engine::Collider& other) {
  const std::string& name = other.name();
  if (other.compareTag("Finish")) {
    // Stays off until GameManagerStunt::start() turns it on for the next run.
    engine::VehicleController::canControl = false;
    if (manager) manager->LevelFinished();
  } else if (other.compareTag("collider")) {
    respawn();
  }
  // Names are tested apart from the tags above, so one trigger can act through both.
  if (name == "CameraController2") show(vehicleCam_.get(), true);
  if (name == "ActionCamTrigger" && actionCam_) {
    show(actionCam_.get(), true);
    show(vehicleCam_.get(), false);
    // Slow motion lasts until HideThisActionCam() sets the scale back to 1 and swaps the cameras
    // again.
    engine::Time::setTimeScale(0.3f);
    invoke("HideThisActionCam", 1);
  }
  if (name == "RollerCoaster" && keys::SelectedVehicle.get() == 0) {
    show(RollercosterCamera.get(), true);
    show(vehicleCam_.get(), false);
    invoke("HideThisRollerCoasterCam", 8);
  }
  // Boxes are answered here and in onCollisionEnter(), so they burst whether their collider is a
  // trigger or solid.
  if (other.compareTag("BoxExplode")) shatter(other.gameObject());
  if (name == "ContainerController" && manager && manager->containerAnimator)
    manager->containerAnimator->setEnabled(true);
  // Switching the trigger's object off keeps it from being entered again.
  if (name == "CameraShakeFinalJump") other.gameObject().setActive(false);
}

void PlayerScript::onCollisionEnter(const engine::Collision& collision) {
  engine::GameObject& other = collision.gameObject();
  if (other.tag == "BoxExplode") {
    shatter(other);
  } else if (other.tag == "Drums") {
    ExplodeDrumsbool = true;
    removeAt(other, 1);
  }
  if (other.name == "Wrecked") {
    // Each new hit on a wreck restarts the two seconds, so the car goes back once, after the last
    // hit, and not once per hit.
    cancelInvoke("HideWrecked");
    invoke("HideWrecked", 2);
  }
}

void PlayerScript::shatter(engine::GameObject& box) {
  // Copied before the box is destroyed, since the pieces appear in its place.
  const glm::vec3 at = box.transform().position();
  engine::destroy(&box);
  // Without a template the box simply disappears.
  if (!ShatterBox) return;
  engine::GameObject* pieces = engine::instantiate(ShatterBox, at, transform().rotation());
  if (!pieces) return;
  shattered_ = pieces;  // a second box replaces the one followed so far
  removeAt(*pieces, 2);
}

void PlayerScript::removeAt(engine::GameObject& go, double seconds) {
  for (const auto& r : removals_)
    if (r.first.get() == &go) return;  // the first time set stands
  // A drum hit at 10.00 with a delay of 1 goes on the physics step at 11.00.
  removals_.emplace_back(&go, engine::Time::fixedTime() + seconds);
}

void PlayerScript::MakingCarStopafterCompletingLevel() {
  if (auto* rb = body_.get()) rb->setKinematic(true);
}

void PlayerScript::HideThisActionCam() {
  show(actionCam_.get(), false);
  show(vehicleCam_.get(), true);
  engine::Time::setTimeScale(1);
}

void PlayerScript::HideThisRollerCoasterCam() {
  show(RollercosterCamera.get(), false);
  show(vehicleCam_.get(), true);
  engine::Time::setTimeScale(1);
}

// Called by name after a hit on a wreck; it moves the car rather than hiding anything.
void PlayerScript::HideWrecked() { respawn(); }

void PlayerScript::HidingCHeckPointImage() { show(CHeckPointImage.get(), false); }

void PlayerScript::reflect(engine::Reflector<PlayerScript>& r) {
  r.field("DstanceFromPoint", &PlayerScript::DstanceFromPoint)
      .field("ExplodeDrumsbool", &PlayerScript::ExplodeDrumsbool)
      .field("RollercosterCamera", &PlayerScript::RollercosterCamera)
      .field("CHeckPointImage", &PlayerScript::CHeckPointImage)
      .field("ShatterBox", &PlayerScript::ShatterBox)
      .method("MakingCarStopafterCompletingLevel", &PlayerScript::MakingCarStopafterCompletingLevel)
      .method("HideThisActionCam", &PlayerScript::HideThisActionCam)
      .method("HideThisRollerCoasterCam", &PlayerScript::HideThisRollerCoasterCam)
      .method("HideWrecked", &PlayerScript::HideWrecked)
      .method("HidingCHeckPointImage", &PlayerScript::HidingCHeckPointImage);
}
REGISTER_COMPONENT(PlayerScript)
