#pragma once
// The tipper truck: parked with its trailer at the dump place, the DUMP
// button tips the body up for 7.5 s, then the sand pours out behind while
// the load in the body shrinks; once the running sand lies on its target the
// body comes back down, and 7.5 s later the heap stays behind, the truck can
// drive again and the finish volume opens.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class SandDropScript : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> TruckTrailer;
  engine::Ref<engine::GameObject> SandDropBtn;
  bool SandDropBtnBool = false;                   // pressed once
  bool fillsand = false;                          // tipping up
  engine::Ref<engine::Transform> SandDropObject;  // the tipping body
  engine::Ref<engine::Transform> Sand3dModel;     // the sand running out
  bool fillsandonGround = false;                  // pouring
  engine::Ref<engine::Transform> Target1;
  float speed = 15;  // degrees per second the body tips at
  float SandMovespeed = 0.5f;
  engine::Ref<engine::GameObject> SandDropParticles;
  engine::Ref<engine::Transform> SandDropReduce, SandDropReduceTarget;
  float SandParticleMovespeed = 0.2f;
  float ReduceValue = 3.877229f;
  float ConeReduceValue = 1.369405f;
  engine::Ref<engine::Transform> SandConeReduce;
  engine::TemplateRef SandFallEffect;
  engine::Ref<engine::Transform> SandDropPosition;
  engine::Ref<engine::Camera> CarCamera, AnimationCamera;
  engine::Ref<engine::GameObject> SandStatic, SandDropCollider, LevelClearCollider, ParkMsg;
  bool SandStaticBool = true;  // until the hand-back

  void SandDropBtnClick();
  void StopTipping();  // timed: 7.5 s after the click
  void HandBack();     // timed: 7.5 s after the sand lies on its target

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<SandDropScript>& r);

 private:
  bool trailerInside_ = false;
  bool arrived_ = false;  // the running sand lies on its target
  bool handedBack_ = false;
  void fallEffect();
};
