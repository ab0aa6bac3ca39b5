/*
 * Moves a car by setting its transform: update casts the sensor rays and decides about braking,
 * and fixedUpdate takes one step along the path. The two meet in ApplyBrakes, which a bump by the
 * player also sets, while stop keeps a clear sensor pass from releasing it. A timer started when
 * contact ends calls StartMoving to lift both. PlayerAhead links the sensors to the headlight
 * routine, which breaks off once it turns false.
 */
#include "game/traffic/AITraffic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "game/traffic/TrafficSensors.h"

namespace {

constexpr float kReachDistance = 0.3f;    // horizontal distance at which a waypoint is reached
constexpr float kWheelSpinDegrees = 300;  // per physics step at a wheel spin factor of 1
constexpr float kSecondBrakeDivisor = 5;  // the extra slowing down while braking between waypoints
constexpr float kBumpWaitSeconds = 6;
constexpr float kGreetingIntervalSeconds = 10;
constexpr float kFlashSeconds = 0.5f;
constexpr const char* kTraffic = "Traffic";

}  // namespace

void AITraffic::start() {
  horn_ = get<engine::AudioSource>();
  body_ = get<engine::Rigidbody>();
  path = traffic::collectPath(PathGroup.get());
}

void AITraffic::update() { CheckSensors(); }
void AITraffic::fixedUpdate() { Move(); }

void AITraffic::CheckSensors() {
  const engine::Transform& t = transform();
  const glm::vec3 p = t.position(), f = t.forward(), r = t.right();
  const glm::vec3 up(0, SensorHeight, 0), depth(0, 0, LeftAndRightSensorAngle);
  const glm::vec3 origins[3] = {p + f * SensorOrigin + up, p + r * SensorOrigin - depth,
                                p + r * SensorOrigin + up + depth};
  // The first ray to hit counts, so a trigger volume hit first would hold the
  // brakes as they are for as long as it stands there: the rays pass through them.
  engine::Collider* sensed[3];
  traffic::castSensors(origins, 3, f, SensorLength, body_.get(), false, true, sensed);
  // The order of the rays decides, not the distance: a hit on the first hides a nearer one on the
  // others.
  engine::Collider* seen = sensed[0] ? sensed[0] : sensed[1] ? sensed[1] : sensed[2];

  if (!seen) {
    // After a bump, a clear view changes neither flag until StartMoving has cleared stop. A hit
    // with none of the known tags also leaves both as they were.
    if (!stop) {
      ApplyBrakes = false;
      PlayerAhead = false;
    }
  } else if (traffic::taggedAs(*seen, PlayerTag)) {
    ApplyBrakes = true;
    // Set before greeting, because the flash routine checks it before its first flash.
    PlayerAhead = true;
    greetPlayer();
  } else if (traffic::taggedAs(*seen, AITrafficTag) || traffic::taggedAs(*seen, kTraffic)) {
    ApplyBrakes = true;
    PlayerAhead = false;
  }
}

void AITraffic::greetPlayer() {
  const double now = engine::Time::time();
  // Called on every pass that sees the player, so the time check does the limiting, for lights and
  // horn together. The far negative starting value lets the first greeting through at once.
  if (now - lastGreeting_ < kGreetingIntervalSeconds) return;
  lastGreeting_ = now;
  TurnOnHeadLights();
  if (horn_ && horn_->clip) horn_->PlayOneShot(horn_->clip, 1);
}

void AITraffic::Move() {
  const int count = static_cast<int>(path.size());
  if (count == 0) return;
  if (currentPathObject < 0 || currentPathObject >= count) currentPathObject = 0;
  const float step = engine::Time::deltaTime();

  const bool braking = ApplyBrakes;
  if (braking) {
    // Eases toward 0 by a share of what is left: with a step of 0.02 and SensorLength 6 the share
    // is 0.12, so 0.3 drops to 0.264. Changing the ray length therefore changes the braking too.
    currentSpeed = traffic::lerpClamped(currentSpeed, 0, step * SensorLength);
  } else {
    currentSpeed = traffic::lerpClamped(currentSpeed, carSpeed, step * SensorLength);
    // Every wheel turns by the same amount about its own x axis: the turn is
    // worked out once (Transform::rotate would do it per wheel, to the same bits).
    const glm::quat spin = glm::angleAxis(glm::radians(WheelRotatingSpeed * kWheelSpinDegrees), glm::vec3(1, 0, 0));
    // Empty entries are skipped. The wheels turn only in steps without braking.
    for (auto& w : Wheel)
      if (engine::Transform* wheel = w.get()) wheel->setLocalRotation(wheel->localRotation() * spin);
  }
  // Touched only when its state has to change, not on every physics step.
  if (engine::GameObject* light = BreakLight.get(); light && light->activeSelf() != braking) light->setActive(braking);

  engine::Transform& t = transform();
  const glm::vec3 waypoint = path[currentPathObject]->position();
  // The target is put at the car's own height, so the car never climbs or sinks here. currentSpeed
  // is already a distance per step and must not be multiplied by the step time.
  const glm::vec3 position = traffic::moveTowards(t.position(), {waypoint.x, t.position().y, waypoint.z}, currentSpeed);
  const glm::quat heading = traffic::yawLookRotation(position, waypoint, t.rotation());
  t.setPositionAndRotation(position, traffic::slerpClamped(t.rotation(), heading, step * damping));

  // currentSpeed itself is the blend share: at 0.3, with carSpeed 0.3, the factor goes from 0 to
  // 0.09, which turns the wheels 27 degrees in the next step without braking.
  WheelRotatingSpeed = traffic::lerpClamped(WheelRotatingSpeed, carSpeed, currentSpeed);

  // RestartingPoint follows the last waypoint. A braking step that reaches no waypoint slows down
  // a second time at a fifth of the rate, taking the 0.264 from above to about 0.258.
  if (traffic::horizontalDistance(position, waypoint) <= kReachDistance)
    currentPathObject = traffic::nextWaypoint(currentPathObject, count, RestartingPoint);
  else if (braking) currentSpeed = traffic::lerpClamped(currentSpeed, 0, step * SensorLength / kSecondBrakeDivisor);
}

namespace {
// Contacts go by the fixed traffic::kPlayerTag, not by the PlayerTag field the sensors use. A
// contact without a collider does not count as the player.
bool isPlayer(const engine::Collision& c) { return c.collider && traffic::taggedAs(*c.collider, traffic::kPlayerTag); }
}  // namespace

void AITraffic::onCollisionEnter(const engine::Collision& collision) {
  if (!isPlayer(collision)) return;
  Colliding = true;
  stop = true;
  ApplyBrakes = true;
}

void AITraffic::onCollisionExit(const engine::Collision& collision) {
  if (!isPlayer(collision)) return;
  Colliding = false;
  // Counted from the end of the latest contact, so a second bump delays the release again.
  cancelInvoke("StartMoving");
  invoke("StartMoving", kBumpWaitSeconds);
}

void AITraffic::StartMoving() {
  // A new contact does not cancel a running timer, so this can come due while the cars touch. If
  // contact ends at 0 s and starts again at 5 s, the call at 6 s waits until 12 s; should that
  // contact end at 8 s, the release moves to 14 s.
  if (Colliding) {
    invoke("StartMoving", kBumpWaitSeconds);
    return;
  }
  ApplyBrakes = false;
  stop = false;
}

void AITraffic::TurnOnHeadLights() { startRoutine(headlightFlash()); }

engine::Routine AITraffic::headlightFlash() {
  if (!Headlight) co_return;
  for (bool on : {true, false, true}) {
    // Checked before each phase, so once the player is gone the flashing ends within half a
    // second.
    if (!PlayerAhead) break;
    Headlight->setActive(on);
    co_await engine::wait(kFlashSeconds);
  }
  // The closing "off" stands outside the loop so that an early break also leaves the light off.
  Headlight->setActive(false);
}

void AITraffic::onDisable() { stopAllRoutines(); }

void AITraffic::reflect(engine::Reflector<AITraffic>& r) {
  r.field("path", &AITraffic::path)
      .field("PathGroup", &AITraffic::PathGroup)
      .field("ApplyBrakes", &AITraffic::ApplyBrakes)
      .field("currentPathObject", &AITraffic::currentPathObject)
      .field("RestartingPoint", &AITraffic::RestartingPoint)
      .field("carSpeed", &AITraffic::carSpeed)
      .field("currentSpeed", &AITraffic::currentSpeed)
      .field("damping", &AITraffic::damping)
      .field("SensorOrigin", &AITraffic::SensorOrigin)
      .field("SensorHeight", &AITraffic::SensorHeight)
      .field("SensorLength", &AITraffic::SensorLength)
      .field("LeftAndRightSensorAngle", &AITraffic::LeftAndRightSensorAngle)
      .field("WheelRotatingSpeed", &AITraffic::WheelRotatingSpeed)
      .field("Wheel", &AITraffic::Wheel)
      .field("PlayerTag", &AITraffic::PlayerTag)
      .field("AITrafficTag", &AITraffic::AITrafficTag)
      .field("Colliding", &AITraffic::Colliding)
      .field("stop", &AITraffic::stop)
      .field("Headlight", &AITraffic::Headlight)
      .field("BreakLight", &AITraffic::BreakLight)
      .field("PlayerAhead", &AITraffic::PlayerAhead)
      .method("Move", &AITraffic::Move)
      .method("CheckSensors", &AITraffic::CheckSensors)
      .method("StartMoving", &AITraffic::StartMoving)
      .method("TurnOnHeadLights", &AITraffic::TurnOnHeadLights);
}
REGISTER_COMPONENT(AITraffic)
