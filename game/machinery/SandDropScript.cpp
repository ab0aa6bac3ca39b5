/*
 * Runs the tipper's unloading as a timed sequence driven by flags. The trigger methods just record
 * whether the trailer is inside, and update() turns that into the button. The click sets fillsand,
 * StopTipping() swaps it for fillsandonGround, the sand reaching Target1 sets arrived_ and
 * schedules HandBack(), and that ends the pour and sets handedBack_. update() reads these flags
 * each frame to decide what to move, so the steps depend on being passed in this order.
 */
#include "game/machinery/SandDropScript.h"

#include <glm/glm.hpp>

#include "engine/core/Motion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "game/machinery/RigSwap.h"
#include "game/missions/GameManagerzz.h"

namespace {
// Used for the tip-up and again for the lowering. Both turn at the same speed in opposite
// directions, so equal times bring the body back to about where it began: 15 degrees per second *
// 7.5 s = 112.5 degrees each way.
constexpr float kTipSeconds = 7.5f;

void enable(const engine::Ref<engine::Camera>& cam, bool on) {
  // update() calls this every frame after the hand-back; the comparison keeps it from setting a
  // state the camera already has.
  if (cam && cam->enabled() != on) cam->setEnabled(on);
}
}  // namespace

void SandDropScript::start() {
  engine::setActiveIf(SandDropBtn, false);
  engine::setActiveIf(SandDropParticles, false);
  enable(CarCamera, true);
  enable(AnimationCamera, false);
  engine::setActiveIf(SandStatic, false);
  engine::setActiveIf(LevelClearCollider, false);
  engine::setActiveIf(ParkMsg, false);
  if (Sand3dModel) Sand3dModel->gameObject().setActive(false);
}

void SandDropScript::onTriggerEnter(engine::Collider& other) {
  if (other.compareTag("PlayerTruckTrailer")) trailerInside_ = true;
}
void SandDropScript::onTriggerExit(engine::Collider& other) {
  if (other.compareTag("PlayerTruckTrailer")) trailerInside_ = false;
}

void SandDropScript::SandDropBtnClick() {
  if (SandDropBtnBool) return;  // the load goes once
  GameManagerzz::MobileControlCounter = 0;
  enable(CarCamera, false);
  enable(AnimationCamera, true);
  fillsand = true;
  if (Sand3dModel) Sand3dModel->gameObject().setActive(true);
  SandDropBtnBool = true;
  engine::setActiveIf(SandDropBtn, false);
  // A kinematic body is not moved by forces, so the trailer holds still until HandBack() releases
  // it.
  if (TruckTrailer) TruckTrailer->setKinematic(true);
  invoke("StopTipping", kTipSeconds);
}

void SandDropScript::StopTipping() {
  engine::setActiveIf(SandDropParticles, true);
  fillsand = false;
  fillsandonGround = true;
}

void SandDropScript::fallEffect() {
  if (!SandFallEffect || !SandDropPosition) return;
  if (engine::GameObject* fx =
          engine::instantiate(SandFallEffect, SandDropPosition->position(), SandDropPosition->rotation()))
    engine::destroy(fx, machinery::kEffectSeconds);
}

void SandDropScript::update() {
  const float dt = engine::Time::deltaTime();
  if (!SandDropBtnBool) engine::setActiveIf(SandDropBtn, trailerInside_);
  if (fillsand && SandDropObject) SandDropObject->rotate(glm::vec3(1, 0, 0), -speed * dt);
  if (fillsandonGround) {
    // Without both Sand3dModel and Target1 the sand never arrives, HandBack() is not scheduled and
    // the sequence stays in the pouring phase.
    if (Sand3dModel && Target1 && !arrived_) {
      Sand3dModel->setPosition(engine::moveTowards(Sand3dModel->position(), Target1->position(), SandMovespeed * dt));
      ReduceValue -= 0.45f * dt;
      ConeReduceValue -= 0.1f * dt;
      fallEffect();
      // The exact comparison relies on moveTowards landing on the target itself in its last step.
      // arrived_ then closes this branch, so HandBack is scheduled once.
      if (Sand3dModel->position() == Target1->position()) {
        arrived_ = true;
        if (SandDropReduce) SandDropReduce->gameObject().setActive(false);
        if (SandConeReduce) SandConeReduce->gameObject().setActive(false);
        invoke("HandBack", kTipSeconds);
      }
    }
    if (SandDropReduce && SandDropReduceTarget)
      SandDropReduce->setPosition(engine::moveTowards(SandDropReduce->position(), SandDropReduceTarget->position(),
                                                      SandParticleMovespeed * dt));
    // Lowering stops when HandBack() clears fillsandonGround, one kTipSeconds after arrival.
    if (arrived_ && !handedBack_ && SandDropObject) SandDropObject->rotate(glm::vec3(1, 0, 0), speed * dt);
  }
  // Applied even before the pour, so these values replace the scale from the scene. The width
  // shrinks only while the sand is moving: at 0.45 per second 3.877229 would reach zero after
  // about 8.6 s, and max() stops it turning negative.
  if (SandDropReduce) SandDropReduce->setLocalScale({std::max(ReduceValue, 0.f), 1, 7.164972f});
  if (SandConeReduce) SandConeReduce->setLocalScale({std::max(ConeReduceValue, 0.f), 2.083765f, 1.738412f});
  if (handedBack_) {
    GameManagerzz::MobileControlCounter = 1;
    enable(CarCamera, true);
    enable(AnimationCamera, false);
    engine::setActiveIf(SandDropCollider, false);
  }
}

void SandDropScript::HandBack() {
  // The resting heap takes the pose of the moved sand, so it appears where the sand stopped.
  if (SandStatic && Sand3dModel) {
    SandStatic->transform().setPositionAndRotation(Sand3dModel->position(), Sand3dModel->rotation());
    SandStatic->setActive(true);
  }
  if (Sand3dModel) Sand3dModel->gameObject().setActive(false);
  if (TruckTrailer) TruckTrailer->setKinematic(false);
  engine::setActiveIf(LevelClearCollider, true);
  engine::setActiveIf(ParkMsg, true);
  SandStaticBool = false;
  fillsandonGround = false;
  handedBack_ = true;
}

void SandDropScript::reflect(engine::Reflector<SandDropScript>& r) {
  using S = SandDropScript;
  r.field("TruckTrailer", &S::TruckTrailer)
      .field("SandDropBtn", &S::SandDropBtn)
      .field("SandDropBtnBool", &S::SandDropBtnBool)
      .field("fillsand", &S::fillsand)
      .field("SandDropObject", &S::SandDropObject)
      .field("Sand3dModel", &S::Sand3dModel)
      .field("fillsandonGround", &S::fillsandonGround)
      .field("Target1", &S::Target1)
      .field("speed", &S::speed)
      .field("SandMovespeed", &S::SandMovespeed)
      .field("SandDropParticles", &S::SandDropParticles)
      .field("SandDropReduce", &S::SandDropReduce)
      .field("SandDropReduceTarget", &S::SandDropReduceTarget)
      .field("SandParticleMovespeed", &S::SandParticleMovespeed)
      .field("ReduceValue", &S::ReduceValue)
      .field("ConeReduceValue", &S::ConeReduceValue)
      .field("SandConeReduce", &S::SandConeReduce)
      .field("SandFallEffect", &S::SandFallEffect)
      .field("SandDropPosition", &S::SandDropPosition)
      .field("CarCamera", &S::CarCamera)
      .field("AnimationCamera", &S::AnimationCamera)
      .field("SandStatic", &S::SandStatic)
      .field("SandDropCollider", &S::SandDropCollider)
      .field("LevelClearCollider", &S::LevelClearCollider)
      .field("ParkMsg", &S::ParkMsg)
      .field("SandStaticBool", &S::SandStaticBool)
      .method("SandDropBtnClick", &S::SandDropBtnClick)
      .method("StopTipping", &S::StopTipping)
      .method("HandBack", &S::HandBack);
}
REGISTER_COMPONENT(SandDropScript)
