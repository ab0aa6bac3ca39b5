#pragma once
// The kinematic traffic car: moved straight along its waypoints at a set
// speed per physics step, it brakes for what its three forward rays see and,
// once bumped by the player, holds still until 6 seconds after the last
// contact ends. When its rays see the player it flashes its headlights and
// honks, at most once every 10 seconds.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/traffic/TrafficPath.h"

namespace engine {
class AudioSource;
class Rigidbody;
template <class T>
class Reflector;
}  // namespace engine

class AITraffic : public engine::Component {
 public:
  traffic::Path path;  // collected at start
  engine::Ref<engine::Transform> PathGroup;
  bool ApplyBrakes = false;
  int currentPathObject = 0;
  int RestartingPoint = 0;               // where to go on after the last waypoint
  float carSpeed = 0.3f;                 // cruising speed, distance per physics step
  float currentSpeed = 0;                // distance per physics step
  float damping = 1;                     // turning rate factor
  float SensorOrigin = 0;                // forward and sideways offset of the sensor origins
  float SensorHeight = 1;                // height added to the sensor origins
  float SensorLength = 6;                // ray length; also the rate of speeding up and slowing down
  float LeftAndRightSensorAngle = 1.7f;  // offset of the side sensors along the world's depth axis
  float WheelRotatingSpeed = 0;
  std::vector<engine::Ref<engine::Transform>> Wheel;  // the four visible wheels
  std::string PlayerTag;                              // the player's vehicle as the sensors see it
  std::string AITrafficTag;                           // other traffic as the sensors see it
  bool Colliding = false;                             // in contact with the player's vehicle
  bool stop = false;                                  // hold the brakes whatever the sensors see
  engine::Ref<engine::GameObject> Headlight;
  engine::Ref<engine::GameObject> BreakLight;  // may be empty: no brake light
  bool PlayerAhead = false;

  // One physics step of driving.
  void Move();
  // One sensor pass.
  void CheckSensors();
  // Releases the brakes after a bump, or waits 6 more seconds while still in contact.
  void StartMoving();
  // Flashes the headlights while the player is ahead: on, off, on, off, half a second each.
  void TurnOnHeadLights();

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;
  void onDisable() override;
  static void reflect(engine::Reflector<AITraffic>& r);

 private:
  engine::Routine headlightFlash();
  void greetPlayer();

  engine::Ref<engine::AudioSource> horn_;
  engine::Ref<engine::Rigidbody> body_;
  double lastGreeting_ = -1e9;  // game time of the last flash and honk
};
