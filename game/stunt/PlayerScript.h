#pragma once
// On the stunt car: follows the course's path points, puts the car back at
// the last one reached after a fall or when it sticks on a wreck, answers the
// course's camera triggers, and breaks the boxes and drums it hits.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
class Rigidbody;
class Transform;
class VehicleController;
template <class T>
class Reflector;
}  // namespace engine

class GameManagerStunt;

class PlayerScript : public engine::Component {
 public:
  engine::Ref<GameManagerStunt> manager;
  std::vector<engine::Ref<engine::Transform>> path;
  engine::Ref<engine::Transform> Target;
  int counter = 0;
  float DstanceFromPoint = 1;
  bool ExplodeDrumsbool = false;
  engine::Ref<engine::GameObject> RollercosterCamera;
  engine::Ref<engine::GameObject> CHeckPointImage;
  engine::TemplateRef ShatterBox;

  void MakingCarStopafterCompletingLevel();
  void HideThisActionCam();
  void HideThisRollerCoasterCam();
  void HideWrecked();
  void HidingCHeckPointImage();

  // Back to the last path point reached, standing still.
  void respawn();
  engine::GameObject* actionCamera() const { return actionCam_.get(); }
  engine::GameObject* vehicleCamera() const { return vehicleCam_.get(); }
  engine::GameObject* shatteredBox() const { return shattered_.get(); }

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void reflect(engine::Reflector<PlayerScript>& r);

 private:
  void shatter(engine::GameObject& box);
  void pushAround(const glm::vec3& direction, float impulse);
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::VehicleController> controller_;
  engine::Ref<engine::GameObject> actionCam_;
  engine::Ref<engine::GameObject> vehicleCam_;
  engine::Ref<engine::GameObject> shattered_;
  float upsetFor_ = 0;  // s the car has lain upset
  // Burst boxes and hit drums go on physics-clock times (see fixedUpdate).
  std::vector<std::pair<engine::Ref<engine::GameObject>, double>> removals_;
  void removeAt(engine::GameObject& go, double seconds);
};
