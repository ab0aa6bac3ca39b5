#pragma once
// The level-start scripts that release a level's traffic in waves. They sit
// on the driven vehicle; the traffic drivers of their arrays stand disabled
// in the level scene. Driving through an object tagged "TruckStart" (on
// entering or on leaving it, by row) counts one more gate and destroys that
// gate, so a gate counts once. What a count does is the row's steps:
//
//   step k (1..driverSteps)   enable driver k-1 (and unfreeze body k-1 of
//                             CarsRigibody for the rows that freeze them)
//   groupStep                 enable drivers groupFirst .. groupFirst+groupCount-1
//   planeStep                 switch the traffic plane on, when set
//   trafficOffStep            switch TrafficCars off
//   straightFirstStep + i     enable straight driver i (i < straightCount)
//
// One-shot rows act once when the gate is counted; the others act every frame
// while the count holds. Rows that freeze CarsRigibody freeze every body
// fully 3.5 s after the script starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"

namespace engine {
class Collider;
class Rigidbody;
template <class T>
class Reflector;
}  // namespace engine

enum class GatePass { Enter, Leave };

struct TruckStartRow {
  GatePass advancesOn = GatePass::Leave;
  bool keepsGate = false;            // the gate object is not destroyed
  bool everyFrame = true;            // steps act every frame while the count holds
  bool allStraightEachPass = false;  // every pass enables all straight drivers
  int driverSteps = 0;
  int groupStep = 0, groupFirst = 0, groupCount = 0;
  int planeStep = 0;
  int trafficOffStep = 0;
  int straightFirstStep = 0, straightCount = 0;
  bool freezesBodies = false;  // CarsRigibody: frozen after start, unfrozen by their steps
};

inline constexpr engine::FamilyRow<TruckStartRow> kTruckStartRows[] = {
    // Straight roads only: each pass switches all of them on; the gate stays.
    {"TruckStart",
     {.advancesOn = GatePass::Enter, .keepsGate = true, .everyFrame = false, .allStraightEachPass = true}},
    // Four waves on entering, the second one with the traffic plane; later gates do nothing.
    {"TruckStartLevel8", {.advancesOn = GatePass::Enter, .everyFrame = false, .driverSteps = 4, .planeStep = 2}},
    // Eight waves on leaving, one driver each.
    {"TruckStartLevel11", {.driverSteps = 8}},
    // Eight single waves, three drivers at the ninth, then the traffic goes and three straight drivers follow.
    {"TruckStartLevel13",
     {.driverSteps = 8,
      .groupStep = 9,
      .groupFirst = 8,
      .groupCount = 3,
      .trafficOffStep = 10,
      .straightFirstStep = 10,
      .straightCount = 3}},
    // Seven frozen cars released one by one; the traffic goes at the eighth gate.
    {"TruckStartLevel15", {.driverSteps = 7, .trafficOffStep = 8, .freezesBodies = true}},
    // As level 15 with twelve cars; the traffic goes at the thirteenth gate.
    {"TruckStartLevel17", {.driverSteps = 12, .trafficOffStep = 13, .freezesBodies = true}},
    // As level 15.
    {"TruckStartLevel18", {.driverSteps = 7, .trafficOffStep = 8, .freezesBodies = true}},
    // As level 15 with eighteen cars; the traffic goes at the nineteenth gate.
    {"TruckStartLevel19", {.driverSteps = 18, .trafficOffStep = 19, .freezesBodies = true}},
    // As level 15.
    {"TruckStartLevel25", {.driverSteps = 7, .trafficOffStep = 8, .freezesBodies = true}},
};

class TruckStartGate : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Component>> AICars;        // the drivers, by step
  std::vector<engine::Ref<engine::Component>> StraightCars;  // the straight-road drivers
  std::vector<engine::Ref<engine::Rigidbody>> CarsRigibody;  // bodies held frozen until their step
  engine::Ref<engine::GameObject> TrafficPlane;
  engine::Ref<engine::GameObject> TrafficCars;
  int counter = 0;

  const TruckStartRow& row() const { return row_; }

  // Timed call: the waiting traffic is frozen.
  void FreezeCars();

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<TruckStartGate>& r);

 protected:
  explicit TruckStartGate(const TruckStartRow& row) : row_(row) {}

 private:
  void passed(engine::GameObject& gate);
  void applyStep(int step);

  const TruckStartRow& row_;
  std::vector<engine::Ref<engine::GameObject>> counted_;  // gates counted, until they are gone
};

// One member of the family: its component type over its row.
template <class Self, int Index>
class TruckStartOf : public TruckStartGate {
 public:
  TruckStartOf() : TruckStartGate(kTruckStartRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { r.template base<TruckStartGate>(); }
};

FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStart);
FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStartLevel8);
FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStartLevel11);
FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStartLevel13);
FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStartLevel15);
FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStartLevel17);
FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStartLevel18);
FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStartLevel19);
FAMILY_MEMBER(TruckStartOf, kTruckStartRows, TruckStartLevel25);
