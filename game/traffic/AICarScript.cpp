/*
 * Drives a physics car in a fixed order each frame: steer, set drive or brake torque, look ahead,
 * then settle the torque for the next frame. Move releases the brakes when the car may drive, so
 * Sensors and SetTorque have to run after it for their braking to hold. maxTorque is working state
 * that SetTorque rewrites every frame from requiredmaxtorque, so a lasting torque change has to go
 * into requiredmaxtorque. The component's row picks the starting torque and the tags to brake for.
 */
#include "game/traffic/AICarScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/Reflector.h"
#include "game/traffic/TrafficSensors.h"

namespace {

constexpr float kIncreasedTorque = 2000;  // the toggle's two torques
constexpr float kNormalTorque = 500;
constexpr float kOverSpeedBrake = 200;  // on all wheels while above top speed
constexpr float kHornRearmSeconds = 10;
constexpr const char* kIncrease = "Increase";

// The speed reading of a wheel, rounded to a whole number.
float wheelSpeed(const engine::WheelCollider& w) { return traffic::roundHalfEven(w.radius * 6 * w.rpm() * 60 / 2000); }

}  // namespace

void WheelDrivenCar::awake() {
  body_ = get<engine::Rigidbody>();
  if (body_) body_->setCenterOfMass(centerOfmass);
}

void WheelDrivenCar::start() {
  horn_ = get<engine::AudioSource>();
  if (!horn_) {
    // A source made here serves the horn's one-shots, so it is kept from starting by itself.
    auto* source = gameObject().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    horn_ = source;
  }
  Increase = false;
  // Reads maxTorque before the first SetTorque replaces it. With a scene value of 800,
  // AICarScriptLevel19 keeps returning to 800 while AICarScriptStraight goes to 500.
  requiredmaxtorque = row_.torqueFromScene ? maxTorque : row_.startTorque;
  GetPath();
  if (HeadLightFlASH) HeadLightFlASH->setActive(false);
}

void WheelDrivenCar::update() {
  GetSteer();
  Move();
  Sensors();
  SetTorque();
}

void WheelDrivenCar::GetPath() { path = traffic::collectPath(PathGroup.get()); }

void WheelDrivenCar::GetSteer() {
  const int count = static_cast<int>(path.size());
  if (count == 0) return;
  // An index outside the path, for instance one set in the scene, starts again at the first
  // waypoint.
  if (currentPathobj < 0 || currentPathobj >= count) currentPathobj = 0;
  const engine::Transform& t = transform();
  const glm::vec3 waypoint = path[currentPathobj]->position();
  // The waypoint is taken at the car's own height, so a height difference adds nothing to the
  // distance. In the car's space x is the sideways part: a local (3, 0, 4) has length 5 and gives
  // 20 * 3 / 5 = 12 degrees at the default maxSteer.
  const glm::vec3 v = t.inverseTransformPoint({waypoint.x, t.position().y, waypoint.z});
  const float length = glm::length(v);
  const float steer = length > 0 ? maxSteer * v.x / length : 0;  // a waypoint right on the car: straight on
  wheelFL->steerAngle = steer;
  wheelFR->steerAngle = steer;
  // Wrapping to 0 closes the loop. The wheels keep the angle for the waypoint just reached until
  // the next frame.
  if (length <= distFrompath) currentPathobj = currentPathobj + 1 < count ? currentPathobj + 1 : 0;
}

void WheelDrivenCar::Move() {
  // A whole number, so small overshoots can round away: radius 0.4 at 210 rpm gives 15.12, read as
  // 15, which a topSpeed of 15 still allows. SetTorque reuses this reading through currentSpeed.
  const float speed = wheelSpeed(*wheelRL);
  currentSpeed = speed;
  if (speed <= topSpeed && !inSector) {
    // maxTorque is what SetTorque left last frame. After a frame above topSpeed that is 0, so the
    // first frame back under it still drives with 0.
    const float drive = reversing ? -maxTorque : maxTorque;
    wheelRL->motorTorque = drive;
    wheelRR->motorTorque = drive;
    brakeAll(0);
  } else if (speed > topSpeed) {
    wheelRL->motorTorque = 0;
    wheelRR->motorTorque = 0;
    wheelRL->brakeTorque = decellerationSpeed2;
    wheelRR->brakeTorque = decellerationSpeed2;
  }
}

bool WheelDrivenCar::brakesFor(const engine::Collider& seen) const {
  // The tags come from the row, so MainMenuAiCar may see something tagged "StopTraffic" and drive
  // on.
  return std::any_of(row_.brakeTags.begin(), row_.brakeTags.end(),
                     [&](std::string_view tag) { return traffic::taggedAs(seen, tag); });
}

void WheelDrivenCar::Sensors() {
  const engine::Transform& t = transform();
  const glm::vec3 f = t.forward(), side = t.right() * frontSensorSideDist;
  // The start offset follows the car's forward direction, but the height is added along the
  // world's up axis, even when the car is tilted.
  const glm::vec3 o = t.position() + f * frontSensorstartpoint + glm::vec3(0, sensorPlace, 0);
  const engine::Rigidbody* self = body_.get();

  const glm::vec3 origins[3] = {o, o + side, o - side};
  engine::Collider* seen[3];
  traffic::castSensors(origins, 3, f, sensorLength, self, true, false, seen);
  bool honked = false;
  if (seen[0] && brakesFor(*seen[0])) {
    brakeAll(decellerationSpeed);
    // Only the middle ray can honk; the side rays just brake.
    if (HornPlayBool && traffic::taggedAs(*seen[0], traffic::kPlayerTag)) {
      honk();
      honked = true;
    }
  }
  for (int i = 1; i < 3; ++i) {
    // A honk switches the headlights on: the side rays look again at the world after it.
    engine::Collider* s = honked ? traffic::castSensor(origins[i], f, sensorLength, self, true) : seen[i];
    if (s && brakesFor(*s)) brakeAll(decellerationSpeed);
  }
}

void WheelDrivenCar::honk() {
  if (HeadLightFlASH) HeadLightFlASH->setActive(true);
  if (horn_ && HornSound) horn_->PlayOneShot(HornSound, 1);
  // The string matches the method name listed in reflect, so rename both together. HornPlayBool
  // stays false until this call comes, which is what limits the honking; the wait starts even when
  // there is no light or sound to use.
  invoke("HornPlayAgain", kHornRearmSeconds);
  HornPlayBool = false;
}

void WheelDrivenCar::SetTorque() {
  // Running last, this has the final word on the brakes: above topSpeed all four wheels end the
  // frame at 200, whatever Move and Sensors set before.
  if (currentSpeed <= topSpeed) {
    maxTorque = requiredmaxtorque;
  } else {
    maxTorque = 0;
    brakeAll(kOverSpeedBrake);
  }
}

void WheelDrivenCar::HornPlayAgain() { HornPlayBool = true; }

void WheelDrivenCar::brakeAll(float torque) {
  wheelFL->brakeTorque = torque;
  wheelFR->brakeTorque = torque;
  wheelRL->brakeTorque = torque;
  wheelRR->brakeTorque = torque;
}

void WheelDrivenCar::onTriggerEnter(engine::Collider& other) {
  if (!traffic::taggedAs(other, kIncrease)) return;
  // Written to requiredmaxtorque because SetTorque would overwrite maxTorque. The first pass gives
  // 2000 and the second 500, so a car that started with 800 from its scene ends at 500, not 800.
  requiredmaxtorque = Increase ? kNormalTorque : kIncreasedTorque;
  Increase = !Increase;
}

void WheelDrivenCar::reflect(engine::Reflector<WheelDrivenCar>& r) {
  r.field("path", &WheelDrivenCar::path)
      .field("PathGroup", &WheelDrivenCar::PathGroup)
      .field("currentPathobj", &WheelDrivenCar::currentPathobj)
      .field("maxSteer", &WheelDrivenCar::maxSteer)
      .field("distFrompath", &WheelDrivenCar::distFrompath)
      .field("maxTorque", &WheelDrivenCar::maxTorque)
      .field("requiredmaxtorque", &WheelDrivenCar::requiredmaxtorque)
      .field("currentSpeed", &WheelDrivenCar::currentSpeed)
      .field("topSpeed", &WheelDrivenCar::topSpeed)
      .field("decellerationSpeed", &WheelDrivenCar::decellerationSpeed)
      .field("decellerationSpeed2", &WheelDrivenCar::decellerationSpeed2)
      .field("inSector", &WheelDrivenCar::inSector)
      .field("reversing", &WheelDrivenCar::reversing)
      .field("sensorPlace", &WheelDrivenCar::sensorPlace)
      .field("sensorLength", &WheelDrivenCar::sensorLength)
      .field("frontSensorstartpoint", &WheelDrivenCar::frontSensorstartpoint)
      .field("frontSensorSideDist", &WheelDrivenCar::frontSensorSideDist)
      .field("wheelFL", &WheelDrivenCar::wheelFL)
      .field("wheelFR", &WheelDrivenCar::wheelFR)
      .field("wheelRL", &WheelDrivenCar::wheelRL)
      .field("wheelRR", &WheelDrivenCar::wheelRR)
      .field("centerOfmass", &WheelDrivenCar::centerOfmass)
      .field("Increase", &WheelDrivenCar::Increase)
      .field("HornSound", &WheelDrivenCar::HornSound)
      .field("HornPlayBool", &WheelDrivenCar::HornPlayBool)
      .field("HeadLightFlASH", &WheelDrivenCar::HeadLightFlASH)
      .method("GetPath", &WheelDrivenCar::GetPath)
      .method("GetSteer", &WheelDrivenCar::GetSteer)
      .method("Move", &WheelDrivenCar::Move)
      .method("Sensors", &WheelDrivenCar::Sensors)
      .method("SetTorque", &WheelDrivenCar::SetTorque)
      .method("HornPlayAgain", &WheelDrivenCar::HornPlayAgain);
}

REGISTER_COMPONENT(AICarScriptLevel19)
REGISTER_COMPONENT(AICarScriptLevel25)
REGISTER_COMPONENT(AICarScriptStraight)
REGISTER_COMPONENT(MainMenuAiCar)
