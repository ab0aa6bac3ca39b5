#pragma once
// The cargo plane's flight: it goes on at a steady speed along its nose; the
// controls pitch it (climb, dive), and bank and turn it (left, right), eased
// towards the stick so it never snaps. Keys W/S or the up/down arrows climb
// and dive, A/D or the left/right arrows turn, the left stick does both, and
// the on-screen buttons do the same while they are held.
//
// The plane is a dynamic body without gravity whose velocity and attitude are
// set every physics step, so it touches the rocks and enters the flight
// points through the physics like any body. It flies while `controls` (the
// flight panel) is up; when the panel goes, the plane stops where it is and
// holds still (the landing takes over), unless it has struck the rocks, when
// it falls out of the sky instead.
//
// A chase camera, when set, follows behind on the plane's heading, level with
// the horizon however the plane banks.
//
// In a truck mission the plane brings its own panel: in its first frame (the
// level has been handed to the mission manager by then) the manager's driving
// controls and its "take the machine" message give way to it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Button;
class Rigidbody;
class Transform;
}  // namespace engine

class PlaneFlight : public engine::Component {
 public:
  float speed = 24;           // m/s, steady
  float turnRate = 32;        // degrees of heading a second at full bank
  float maxPitch = 22;        // degrees of climb or dive at full stick
  float pitchRate = 45;       // degrees a second the nose moves towards the stick
  float maxBank = 35;         // degrees
  float bankRate = 90;        // degrees a second the wings move towards the stick
  float ceiling = 70;         // m above the scene's origin; the plane climbs no higher
  float cameraDistance = 16;  // m behind
  float cameraHeight = 5;     // m above
  engine::Ref<engine::GameObject> controls;
  engine::Ref<engine::Button> climbBtn, diveBtn, leftBtn, rightBtn;
  engine::Ref<engine::Transform> chaseCamera;

  // The stick as the plane reads it this step: x turn (right +), y climb (+).
  glm::vec2 stick() const;
  bool flying() const { return flying_; }
  bool crashed() const { return crashed_; }
  float heading() const { return yaw_; }
  float pitch() const { return pitch_; }
  float bank() const { return roll_; }

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void reflect(engine::Reflector<PlaneFlight>& r);

 private:
  void stop();
  engine::Rigidbody* body_ = nullptr;
  bool flying_ = true;
  bool crashed_ = false;
  bool handedOver_ = false;
  float yaw_ = 0, pitch_ = 0, roll_ = 0;  // degrees; pitch up is positive
};
