/*
 * Turns driving inputs into motor torque, brake torque and steering angle on the vehicle's wheel
 * colliders. In each fixed step drive takes the inputs from setInputs or readPlayer, works out one
 * value of each and writes them to the wheel lists that findWheels built in start. update derives
 * the gear and the engine's pitch from the speed and watches the pointer for the tilt scheme. The
 * control scheme, the active vehicle and the pointer state are shared by all vehicles. Until start
 * has filled body_, the speeds read 0 and drive does nothing.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Motion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DrivingInput.h"

ENGINE_ENUM(engine::ControlScheme, {"TouchButtons", engine::ControlScheme::TouchButtons},
            {"SteeringWheel", engine::ControlScheme::SteeringWheel}, {"Tilt", engine::ControlScheme::Tilt});

namespace engine {

namespace {
ControlScheme g_scheme = ControlScheme::TouchButtons;
Ref<VehicleController> g_active;
// The desktop's stand-in for tilting: the mouse, once it has moved.
glm::vec2 g_lastPointer{0.f};
bool g_pointerMoved = false;

}  // namespace

bool VehicleController::canControl = true;
bool VehicleController::startEngineWhenCreated = true;

// Repeats the initial values given above, so a changed default has to be changed in both places.
ENGINE_RESET_STATIC(VehicleController::canControl = true; VehicleController::startEngineWhenCreated = true;
                    g_scheme = ControlScheme::TouchButtons; g_active.reset(); g_pointerMoved = false;
                    g_lastPointer = glm::vec2(0.f));

ControlScheme VehicleController::controlScheme() { return g_scheme; }
void VehicleController::setControlScheme(ControlScheme s) { g_scheme = s; }

VehicleController* VehicleController::active() {
  // g_active is empty once the vehicle enabled last goes off. The search below then takes another
  // controllable one that is still on, the last in the list if there are several; it is not
  // stored, so the search runs again on the next call.
  if (VehicleController* v = g_active.get(); v && v->isActiveAndEnabled()) return v;
  if (!Runtime::exists()) return nullptr;
  VehicleController* found = nullptr;
  for (VehicleController* v : Runtime::current().findObjectsOfType<VehicleController>())
    if (v->controllable && v->isActiveAndEnabled()) found = v;
  return found;
}

Rigidbody* VehicleController::body() const {
  // Before start the body is looked up from the object and its parents, so attachTrailer can work
  // that early.
  if (Rigidbody* rb = body_.get()) return rb;
  return gameObject().getComponentInParent<Rigidbody>();
}

void VehicleController::awake() { engineRunning_ = startEngineWhenCreated; }

void VehicleController::onEnable() {
  // The latest one enabled takes over, even from a vehicle that is still on.
  if (controllable) g_active = this;
}

void VehicleController::onDisable() {
  // Only the holder clears it, so switching off an older vehicle leaves the newer one active.
  if (g_active.get() == this) g_active.reset();
}

void VehicleController::start() {
  body_ = body();
  if (!engineSound) engineSound = get<AudioSource>();
  findWheels();
  // awake set only the flag. The sound is known from here on, so startEngine is called to begin
  // the loop; its isPlaying check keeps a sound that already runs from starting over.
  if (engineRunning_) startEngine();
}

void VehicleController::findWheels() {
  all_.clear();
  for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>(true)) all_.push_back(w);
  steering_ = steerWheels;
  driven_ = driveWheels;
  // Each list falls back on its own: with steerWheels set and driveWheels empty, only the driven
  // wheels are worked out.
  if (steering_.empty() || driven_.empty()) {
    // Ahead of the middle steers, behind it drives.
    float mid = 0;
    for (auto& w : all_) mid += transform().inverseTransformPoint(w->transform().position()).z;
    if (!all_.empty()) mid /= static_cast<float>(all_.size());
    // With two wheels at z = 1.5 and two at -1.3, mid is 0.1: the first pair steers and the second
    // drives. A wheel exactly on the middle counts as rear.
    for (auto& w : all_) {
      const bool front = transform().inverseTransformPoint(w->transform().position()).z > mid;
      if (steerWheels.empty() && front) steering_.push_back(w);
      if (driveWheels.empty() && !front) driven_.push_back(w);
    }
  }
}

// ---- engine ------------------------------------------------------------------------

void VehicleController::startEngine() {
  engineRunning_ = true;
  if (AudioSource* a = engineSound.get(); a && a->clip && !a->isPlaying()) {
    a->loop = true;
    a->Play();
  }
}

void VehicleController::stopEngine() {
  engineRunning_ = false;
  if (AudioSource* a = engineSound.get()) a->Stop();
}

// ---- state ---------------------------------------------------------------------------

float VehicleController::speed() const {
  // Takes the whole velocity, so sliding sideways and falling count too. 3.6 turns m/s into km/h:
  // 10 m/s reads 36.
  const Rigidbody* rb = body_.get();
  return rb ? glm::length(rb->velocity()) * 3.6f : 0.f;
}

float VehicleController::forwardSpeed() const {
  const Rigidbody* rb = body_.get();
  return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.f;
}

void VehicleController::setInputs(float throttle, float brake, float steer, bool handbrake) {
  // Stays set after the first call, so drive keeps using these values, until the next call changes
  // them, even while controllable is on.
  scripted_ = true;
  scriptThrottle_ = std::clamp(throttle, 0.f, 1.f);
  scriptBrake_ = std::clamp(brake, 0.f, 1.f);
  scriptSteer_ = std::clamp(steer, -1.f, 1.f);
  scriptHandbrake_ = handbrake;
}

// ---- driving ---------------------------------------------------------------------------

void VehicleController::readPlayer(float& throttle, float& brake, float& steer, bool& handbrake) const {
  // Keyboard and gamepad, whatever the scheme.
  const float vertical = Input::getAxis("Vertical");
  // One axis carries both pedals: 0.6 is throttle 0.6 and no brake, -0.6 is brake 0.6 and no
  // throttle.
  throttle = std::max(vertical, 0.f);
  brake = std::max(-vertical, 0.f);
  steer = Input::getAxis("Horizontal");
  handbrake = Input::getKey(Input::drivingKeys().handbrake) || Input::getKey("gamepad b");

  const DrivingInput::State& on = DrivingInput::state();
  if (on.gas) throttle = 1;
  if (on.brake) brake = 1;
  handbrake = handbrake || on.handbrake;
  // Each scheme adds to the keyboard's steering and the sum is clamped at the end. Left and right
  // held together cancel out.
  switch (g_scheme) {
    case ControlScheme::TouchButtons:
      steer += (on.right ? 1.f : 0.f) - (on.left ? 1.f : 0.f);
      break;
    case ControlScheme::SteeringWheel: {
      // The shared value goes first; when it is exactly 0, the UI's own axis is asked.
      float wheel = on.steeringWheel;
      if (wheel == 0 && Runtime::exists())
        if (UiSystem* ui = Runtime::current().findSystem<UiSystem>()) wheel = ui->axis("Steering");
      steer += wheel;
      break;
    }
    case ControlScheme::Tilt: {
      float tilt = Input::axis("tilt");  // a device that has one
      if (tilt == 0 && g_pointerMoved && Screen::width() > 1) {
        const float half = Screen::width() * 0.5f;
        // On a screen 1000 wide, x = 850 gives 0.7, and past the dead zone (0.7 - 0.1) / 0.7 =
        // 0.86. Full lock comes at 0.8, x = 900. Taking the dead zone off again lets steering
        // begin at 0 at its edge instead of with a jump.
        tilt = (Input::pointerPosition().x - half) / half;
        tilt = std::fabs(tilt) < 0.1f ? 0.f : std::clamp((tilt - std::copysign(0.1f, tilt)) / 0.7f, -1.f, 1.f);
      }
      steer += tilt;
      break;
    }
  }
  throttle = std::clamp(throttle, 0.f, 1.f);
  brake = std::clamp(brake, 0.f, 1.f);
  steer = std::clamp(steer, -1.f, 1.f);
}

void VehicleController::drive(float dt) {
  Rigidbody* rb = body_.get();
  if (!rb) return;
  float t = 0, b = 0, s = 0;
  bool hb = false;
  // When the player's vehicle finds canControl off, neither branch runs: the zeros let it coast
  // under engineBraking while its wheels straighten.
  if (scripted_ || !controllable) {
    t = scriptThrottle_;
    b = scriptBrake_;
    s = scriptSteer_;
    hb = scriptHandbrake_;
  } else if (canControl) {
    readPlayer(t, b, s, hb);
  }
  throttle_ = t;
  brake_ = b;
  steer_ = s;
  handbrake_ = hb;

  const float v = forwardSpeed();
  const float kmh = std::fabs(v) * 3.6f;
  float motor = 0, brakeTorque = 0;
  // The brake pedal is also reverse: at a standstill a full press gives -700 * 0.6 = -420 N·m with
  // the default settings.
  if (b > 0) {
    if (v > 0.5f) brakeTorque = b * maxBrakeTorque;                                          // slowing down
    else if (-v * 3.6f < maxReverseSpeed) motor = -b * maxMotorTorque * reverseTorqueShare;  // backing up
  }
  // Comes second, so near a standstill with both pedals down the throttle's motor torque replaces
  // the reverse one. Close to maxSpeed the torque tapers: at 160 it is whole up to 156 km/h, 0.6
  // of it at 158, and nears 0.2 just before the engine stops pushing.
  if (t > 0) {
    if (v < -0.5f) brakeTorque = std::max(brakeTorque, t * maxBrakeTorque);  // stop rolling back first
    else if (kmh < maxSpeed) motor = t * maxMotorTorque * std::min(1.f, (maxSpeed - kmh) / 5.f + 0.2f);
  }
  if (!engineRunning_) motor = 0;
  if (t == 0 && b == 0) brakeTorque = engineBraking;

  // Steering narrows with speed and follows the input at the wheels' own pace.
  const float limit = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * std::clamp(kmh / maxSpeed, 0.f, 1.f);
  // At half of maxSpeed the default limit is 35 - 23 * 0.5 = 23.5 degrees, and a step of 0.02 s
  // turns the wheels by at most 3.2.
  steerAngle_ = moveTowards(steerAngle_, s * limit, steerSpeed * dt);

  for (auto& w : all_)
    if (WheelCollider* wc = w.get()) {
      // Cleared on all wheels before the driven ones are set, so the loop over driven_ must stay
      // after this one; its handbrake also builds on the brake torque written here.
      wc->motorTorque = 0;
      wc->brakeTorque = brakeTorque;
    }
  for (auto& w : steering_)
    if (WheelCollider* wc = w.get()) wc->steerAngle = steerAngle_;
  for (auto& w : driven_)
    if (WheelCollider* wc = w.get()) {
      wc->motorTorque = motor;
      if (hb) wc->brakeTorque = std::max(wc->brakeTorque, handbrakeTorque);
    }
}

void VehicleController::fixedUpdate() { drive(Time::fixedDeltaTime()); }

void VehicleController::updateGearAndPitch() {
  const float v = forwardSpeed();
  const float kmh = std::fabs(v) * 3.6f;
  float within = 0;  // how far up the current gear, 0..1
  if (!engineRunning_) {
    gear_ = 0;
    pitch_ = 0;
    return;
  }
  // The small margin keeps a slight roll backwards from showing as reverse.
  if (v < -0.3f) {
    gear_ = -1;
    within = maxReverseSpeed > 0 ? kmh / maxReverseSpeed : 0;
  } else {
    // The speed range is cut into equal gears: 160 km/h over 5 gears is 32 each, so 80 km/h is
    // gear 3 (64 to 96) and halfway up it.
    const int gears = std::max(1, gearCount);
    const float span = maxSpeed / static_cast<float>(gears);
    gear_ = std::clamp(static_cast<int>(kmh / span) + 1, 1, gears);
    within = span > 0 ? (kmh - span * static_cast<float>(gear_ - 1)) / span : 0;
  }
  within = std::clamp(within, 0.f, 1.f);
  // Halfway up a gear at full throttle the defaults give 0.7 + 1.2 * 0.5 + 0.1 = 1.4.
  pitch_ = std::min(maxEnginePitch, minEnginePitch + (maxEnginePitch - minEnginePitch) * within + 0.1f * throttle_);
}

void VehicleController::update() {
  const glm::vec2 p = Input::pointerPosition();
  if (p != g_lastPointer) {
    g_pointerMoved = true;
    g_lastPointer = p;
  }
  updateGearAndPitch();
  // pitch_ is 0 while the engine is off, so the sound then keeps the pitch it had.
  if (AudioSource* a = engineSound.get()) a->pitch = engineRunning_ ? pitch_ : a->pitch;
}

// ---- trailer -----------------------------------------------------------------------------

void VehicleController::attachTrailer(Rigidbody& trailer) {
  // One trailer at a time: the old one is let go even when the checks below refuse the new one.
  detachTrailer();
  Rigidbody* rb = body();
  if (!rb || &trailer == rb) return;
  Transform& tt = trailer.transform();
  auto* joint = trailer.gameObject().addComponent<HingeJoint>();
  joint->connectedBody = rb;
  // The hinge sits on the trailer, so the hitch point and axis go through world space into the
  // trailer's. The trailer is not moved here, so it has to stand in place before the call.
  joint->anchor = tt.inverseTransformPoint(transform().transformPoint(hitchPoint));
  joint->axis = tt.inverseTransformDirection(transform().up());
  joint->useLimits = true;
  joint->minAngle = -85;
  joint->maxAngle = 85;
  hitch_ = joint;
}

void VehicleController::detachTrailer() {
  if (HingeJoint* j = hitch_.get()) {
    j->setEnabled(false);  // lets go now; the component goes at the end of the frame
    if (Runtime::exists()) Runtime::current().destroy(j);
  }
  hitch_.reset();
}

Rigidbody* VehicleController::trailer() const {
  HingeJoint* j = hitch_.get();
  // The joint was added to the trailer's object, so its own body is the trailer and connectedBody
  // is the vehicle.
  return j ? j->body() : nullptr;
}

void VehicleController::reflect(Reflector<VehicleController>& r) {
  r.field("steerWheels", &VehicleController::steerWheels)
      .field("driveWheels", &VehicleController::driveWheels)
      .field("maxMotorTorque", &VehicleController::maxMotorTorque)
      .field("reverseTorqueShare", &VehicleController::reverseTorqueShare)
      .field("maxBrakeTorque", &VehicleController::maxBrakeTorque)
      .field("handbrakeTorque", &VehicleController::handbrakeTorque)
      .field("engineBraking", &VehicleController::engineBraking)
      .field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
      .field("steerSpeed", &VehicleController::steerSpeed)
      .field("maxSpeed", &VehicleController::maxSpeed)
      .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
      .field("gearCount", &VehicleController::gearCount)
      .field("minEnginePitch", &VehicleController::minEnginePitch)
      .field("maxEnginePitch", &VehicleController::maxEnginePitch)
      .field("controllable", &VehicleController::controllable)
      .field("hitchPoint", &VehicleController::hitchPoint)
      .field("engineSound", &VehicleController::engineSound)
      .method("StartEngine", &VehicleController::StartEngine)
      .method("StopEngine", &VehicleController::StopEngine)
      .method("DetachTrailer", &VehicleController::DetachTrailer);
}
REGISTER_COMPONENT(VehicleController)

}  // namespace engine
