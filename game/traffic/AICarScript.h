#pragma once
// The wheel-driven traffic car: it drives real physics wheels along a loop of
// waypoints, steering the front wheels toward the next one, driving the rear
// wheels up to a top speed, braking for what its three forward rays see and
// honking at the player at most once every 10 seconds. A trigger tagged
// "Increase" toggles its torque between 2000 and 500.
//
// Four components share this one implementation; they differ only in the
// row of the table below.
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/Family.h"
#include "game/traffic/TrafficPath.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class WheelCollider;
template <class T>
class Reflector;
}  // namespace engine

inline constexpr std::string_view kMissionBrakeTags[] = {"Player", "Traffic", "StopTraffic"};
inline constexpr std::string_view kMenuBrakeTags[] = {"Player", "Traffic"};

struct WheelDrivenCarRow {
  const char* whereItRuns = "";
  // Where the torque the car returns to (requiredmaxtorque) starts: the
  // scene's maxTorque, or else startTorque.
  bool torqueFromScene = false;
  float startTorque = 500;
  // What the sensors brake for.
  std::span<const std::string_view> brakeTags = kMissionBrakeTags;
};

inline constexpr engine::FamilyRow<WheelDrivenCarRow> kWheelDrivenCars[] = {
    // Released one by one by the level-start gates of mission 19; keeps the scene's torque.
    {"AICarScriptLevel19",
     {.whereItRuns = "traffic released by the level-start script of truck mission 19", .torqueFromScene = true}},
    // The same car for mission 25's gates.
    {"AICarScriptLevel25",
     {.whereItRuns = "traffic released by the level-start script of truck mission 25", .torqueFromScene = true}},
    // Placed straight into mission scenes; starts at a torque of 500 whatever the scene says.
    {"AICarScriptStraight", {.whereItRuns = "traffic placed in mission scenes"}},
    // The menu's background cars: torque 500, and nothing tagged "StopTraffic" stops them.
    {"MainMenuAiCar", {.whereItRuns = "cars driving in the menu scene", .brakeTags = kMenuBrakeTags}},
};

class WheelDrivenCar : public engine::Component {
 public:
  traffic::Path path;  // collected at start
  engine::Ref<engine::Transform> PathGroup;
  int currentPathobj = 0;
  float maxSteer = 20;            // degrees at full lock
  float distFrompath = 0;         // a waypoint counts as reached this near
  float maxTorque = 0;            // on the rear wheels, N·m
  float requiredmaxtorque = 0;    // what maxTorque is restored to
  float currentSpeed = 0;         // from the rear-left wheel, whole numbers
  float topSpeed = 0;             // above it the car brakes
  float decellerationSpeed = 0;   // brake torque on all wheels when a sensor sees something
  float decellerationSpeed2 = 0;  // brake torque on the rear wheels above topSpeed
  bool inSector = false;          // no drive torque while set
  bool reversing = false;
  float sensorPlace = 0;  // height of the sensor origins above the car's origin
  float sensorLength = 5;
  float frontSensorstartpoint = 4.19f;  // how far ahead of the car's origin the sensors start
  float frontSensorSideDist = 1.28f;    // sideways offset of the side sensors
  engine::Ref<engine::WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
  glm::vec3 centerOfmass{0.f};
  bool Increase = false;  // state of the torque toggle
  engine::AudioClipPtr HornSound;
  bool HornPlayBool = true;  // the horn may sound
  engine::Ref<engine::GameObject> HeadLightFlASH;

  const WheelDrivenCarRow& row() const { return row_; }

  void GetPath();
  void GetSteer();
  void Move();
  void Sensors();
  void SetTorque();
  void HornPlayAgain();

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<WheelDrivenCar>& r);

 protected:
  explicit WheelDrivenCar(const WheelDrivenCarRow& row) : row_(row) {}

 private:
  bool brakesFor(const engine::Collider& seen) const;
  void brakeAll(float torque);
  void honk();

  const WheelDrivenCarRow& row_;
  engine::Ref<engine::AudioSource> horn_;
  engine::Ref<engine::Rigidbody> body_;
};

// One member of the family: its component type over its row.
template <class Self, int Index>
class WheelDrivenCarOf : public WheelDrivenCar {
 public:
  WheelDrivenCarOf() : WheelDrivenCar(kWheelDrivenCars[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { r.template base<WheelDrivenCar>(); }
};

FAMILY_MEMBER(WheelDrivenCarOf, kWheelDrivenCars, AICarScriptLevel19);
FAMILY_MEMBER(WheelDrivenCarOf, kWheelDrivenCars, AICarScriptLevel25);
FAMILY_MEMBER(WheelDrivenCarOf, kWheelDrivenCars, AICarScriptStraight);
FAMILY_MEMBER(WheelDrivenCarOf, kWheelDrivenCars, MainMenuAiCar);
