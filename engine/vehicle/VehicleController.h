#pragma once
// The controller every drivable car, truck, forklift and machine uses. It sits
// on the object with the vehicle's Rigidbody and drives its WheelColliders:
// throttle, brake, handbrake and steering come from the chosen control scheme
// (touch buttons, the steering-wheel widget, or tilt: on the desktop the
// mouse's distance from the middle of the screen), and from the keyboard
// (arrows or WASD, space for the handbrake) and a gamepad at all times.
//
// Every setting is a field a template sets; a heavy truck and a light car
// differ only in them. Units are written beside each.
//
// A truck, for example: mass 9000 kg on the body, maxMotorTorque 3500,
// maxBrakeTorque 6000, engineBraking 500, maxSteerAngle 30,
// highSpeedSteerAngle 8, steerSpeed 45, maxSpeed 90, gearCount 8; wheels of
// 0.55 m with spring 250000 and damper 25000 (0 to 90 km/h in about 18 s).
// A car: mass 1200 kg, maxMotorTorque 700, maxBrakeTorque 2500,
// engineBraking 60, maxSteerAngle 35, highSpeedSteerAngle 12, steerSpeed 160,
// maxSpeed 160, gearCount 5; wheels of 0.35 m with spring 35000 and damper
// 4500 (0 to 100 km/h in about 8 s). `bench_physics --track` drives both.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Reflector;
class AudioSource;
class HingeJoint;
class Rigidbody;
class WheelCollider;

// How the player steers on screen (the numbers are the saved setting's).
enum class ControlScheme { TouchButtons = 0, SteeringWheel = 1, Tilt = 2 };

class VehicleController : public Component {
 public:
  // ---- settings --------------------------------------------------------------
  std::vector<Ref<WheelCollider>> steerWheels;  // empty: the wheels ahead of the middle
  std::vector<Ref<WheelCollider>> driveWheels;  // empty: the wheels behind the middle
  float maxMotorTorque = 700;                   // N·m on each driven wheel at full throttle
  float reverseTorqueShare = 0.6f;              // share of it going backwards
  float maxBrakeTorque = 2500;                  // N·m on each wheel at full brake
  float handbrakeTorque = 6000;                 // N·m on each driven wheel
  float engineBraking = 60;                     // N·m on each wheel while coasting
  float maxSteerAngle = 35;                     // degrees, at a standstill
  float highSpeedSteerAngle = 12;               // degrees, at maxSpeed
  float steerSpeed = 160;                       // degrees per second the front wheels turn at
  float maxSpeed = 160;                         // km/h the engine drives up to
  float maxReverseSpeed = 25;                   // km/h
  int gearCount = 5;
  float minEnginePitch = 0.7f;             // engine sound at idle
  float maxEnginePitch = 1.9f;             // at the top of each gear
  bool controllable = true;                // reads the player's controls (off for scripted drivers)
  glm::vec3 hitchPoint{0.f, 0.6f, -2.5f};  // where a trailer hooks on, local to the object
  Ref<AudioSource> engineSound;            // found on the object when not set

  // ---- shared by every vehicle ----------------------------------------------
  static ControlScheme controlScheme();
  static void setControlScheme(ControlScheme s);
  static bool canControl;              // all player control on or off
  static bool startEngineWhenCreated;  // engines of vehicles made from now on start running

  // The vehicle the player drives: the controllable one switched on last.
  static VehicleController* active();

  // ---- engine ----------------------------------------------------------------
  void startEngine();
  void stopEngine();
  bool engineRunning() const { return engineRunning_; }

  // ---- state -----------------------------------------------------------------
  float speed() const;                // km/h, whichever way it goes
  float forwardSpeed() const;         // m/s along the vehicle's forward, negative backwards
  int gear() const { return gear_; }  // -1 reverse, 0 neutral, 1..gearCount
  float enginePitch() const { return pitch_; }
  float throttle() const { return throttle_; }  // 0..1 as last applied
  float brake() const { return brake_; }
  float steer() const { return steer_; }         // -1..1 as last read
  bool handbrake() const { return handbrake_; }  // as last applied
  Rigidbody* body() const;

  // Inputs from a script instead of the player (when controllable is off).
  void setInputs(float throttle, float brake, float steer, bool handbrake = false);

  // ---- trailer ---------------------------------------------------------------
  // Hooks the trailer's body on at the hitch point with a hinge about the up axis.
  void attachTrailer(Rigidbody& trailer);
  void detachTrailer();
  Rigidbody* trailer() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;
  static void reflect(Reflector<VehicleController>& r);

  // Operations for scene events.
  void StartEngine() { startEngine(); }
  void StopEngine() { stopEngine(); }
  void DetachTrailer() { detachTrailer(); }

 private:
  void findWheels();
  void readPlayer(float& throttle, float& brake, float& steer, bool& handbrake) const;
  void drive(float dt);
  void updateGearAndPitch();

  bool engineRunning_ = true;
  bool scripted_ = false;
  float scriptThrottle_ = 0, scriptBrake_ = 0, scriptSteer_ = 0;
  bool scriptHandbrake_ = false;
  float throttle_ = 0, brake_ = 0, steer_ = 0;
  bool handbrake_ = false;
  float steerAngle_ = 0;  // degrees, as the front wheels stand
  int gear_ = 0;
  float pitch_ = 0;
  Ref<Rigidbody> body_;
  std::vector<Ref<WheelCollider>> steering_, driven_, all_;
  Ref<HingeJoint> hitch_;
};

}  // namespace engine
