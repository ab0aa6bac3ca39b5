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

namespace engine {
class Collider;
class Rigidbody;
template <class T> class Reflector;
}  // namespace engine

enum class GatePass { Enter, Leave };

struct TruckStartRow {
  const char* component;
  GatePass advancesOn;
  bool keepsGate;             // the gate object is not destroyed
  bool everyFrame;            // steps act every frame while the count holds
  bool allStraightEachPass;   // every pass enables all straight drivers
  int driverSteps;
  int groupStep, groupFirst, groupCount;
  int planeStep;
  int trafficOffStep;
  int straightFirstStep, straightCount;
  bool freezesBodies;         // CarsRigibody: frozen after start, unfrozen by their steps
};

inline constexpr TruckStartRow kTruckStartRows[] = {
    // Straight roads only: each pass switches all of them on; the gate stays.
    {"TruckStart", GatePass::Enter, true, false, true, 0, 0, 0, 0, 0, 0, 0, 0, false},
    // Four waves on entering, the second one with the traffic plane; later gates do nothing.
    {"TruckStartLevel8", GatePass::Enter, false, false, false, 4, 0, 0, 0, 2, 0, 0, 0, false},
    // Eight waves on leaving, one driver each.
    {"TruckStartLevel11", GatePass::Leave, false, true, false, 8, 0, 0, 0, 0, 0, 0, 0, false},
    // Eight single waves, three drivers at the ninth, then the traffic goes and three straight drivers follow.
    {"TruckStartLevel13", GatePass::Leave, false, true, false, 8, 9, 8, 3, 0, 10, 10, 3, false},
    // Seven frozen cars released one by one; the traffic goes at the eighth gate.
    {"TruckStartLevel15", GatePass::Leave, false, true, false, 7, 0, 0, 0, 0, 8, 0, 0, true},
    // As level 15 with twelve cars; the traffic goes at the thirteenth gate.
    {"TruckStartLevel17", GatePass::Leave, false, true, false, 12, 0, 0, 0, 0, 13, 0, 0, true},
    // As level 15.
    {"TruckStartLevel18", GatePass::Leave, false, true, false, 7, 0, 0, 0, 0, 8, 0, 0, true},
    // As level 15 with eighteen cars; the traffic goes at the nineteenth gate.
    {"TruckStartLevel19", GatePass::Leave, false, true, false, 18, 0, 0, 0, 0, 19, 0, 0, true},
    // As level 15.
    {"TruckStartLevel25", GatePass::Leave, false, true, false, 7, 0, 0, 0, 0, 8, 0, 0, true},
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
template <class Self, const TruckStartRow& Row>
class TruckStartOf : public TruckStartGate {
 public:
  TruckStartOf() : TruckStartGate(Row) {}
  static void reflect(engine::Reflector<Self>& r) { r.template base<TruckStartGate>(); }
};

class TruckStart final : public TruckStartOf<TruckStart, kTruckStartRows[0]> {};
class TruckStartLevel8 final : public TruckStartOf<TruckStartLevel8, kTruckStartRows[1]> {};
class TruckStartLevel11 final : public TruckStartOf<TruckStartLevel11, kTruckStartRows[2]> {};
class TruckStartLevel13 final : public TruckStartOf<TruckStartLevel13, kTruckStartRows[3]> {};
class TruckStartLevel15 final : public TruckStartOf<TruckStartLevel15, kTruckStartRows[4]> {};
class TruckStartLevel17 final : public TruckStartOf<TruckStartLevel17, kTruckStartRows[5]> {};
class TruckStartLevel18 final : public TruckStartOf<TruckStartLevel18, kTruckStartRows[6]> {};
class TruckStartLevel19 final : public TruckStartOf<TruckStartLevel19, kTruckStartRows[7]> {};
class TruckStartLevel25 final : public TruckStartOf<TruckStartLevel25, kTruckStartRows[8]> {};
