#pragma once
// A roaming animal that wanders on its own: every few seconds it picks a new
// spot within PatolDistance and either walks there or rests; it turns toward
// its spot, moves with a little slip and falls when nothing is under it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
template <class T>
class Reflector;
}  // namespace engine

class Enemy : public engine::Component {
 public:
  float GravityMult = 1;
  float Slip = 10;
  float fallvelocity = 0;
  glm::vec3 moveDirection{0};
  engine::Ref<engine::Animator> AnimationObject;  // found on the object when not set
  float Speed = 3;
  float PatolDistance = 200;
  float AiDelayMax = 10;
  float AiDelayMin = 1;
  std::string footstepSound;  // kept for the scene
  glm::vec3 targetPosition{0};
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  int state = 0;
  float timethink = 0;
  engine::Ref<engine::Collider> characterController;  // the walker's collider, found on the object
  float DistanceToGround = 0.1f;
  bool isGrounded = false;
  unsigned seed = 1;  // the walker's own random stream, so runs repeat

  bool groundCheck() const;

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<Enemy>& r);

 private:
  float random01();
  std::string pose_;
  unsigned rng_ = 1;
};
