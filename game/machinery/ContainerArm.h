#pragma once
// The container levels' arm work: on the pick rig (PickController) the player
// brings the arm's parts into their window — each part seen there once is
// enough — and the pick button appears; its click takes the bin up and hands
// back to the drivable excavator, which now carries it. On the drop rig
// (DropController) the same with three parts sets the bin down.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"

namespace engine {
class Camera;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

struct ContainerArmRow {
  int parts = 2;                    // arm parts tested (Part1, Part2[, Part3])
  bool worldRotation = true;        // their world rotation's x (else local)
  float low[3] = {}, high[3] = {};  // each part's window on that x
  const char* click = "ContainerPickBtnClick";
};

inline constexpr engine::FamilyRow<ContainerArmRow> kContainerArmRows[] = {
    // taking the bin up: the boom and the stick, on their world rotation
    {"PickController",
     {.parts = 2,
      .worldRotation = true,
      .low = {-0.09f, -0.3f, 0},
      .high = {-0.04f, -0.05f, 0},
      .click = "ContainerPickBtnClick"}},
    // setting it down: all three parts, on their local rotation
    {"DropController",
     {.parts = 3,
      .worldRotation = false,
      .low = {-0.46f, -0.18f, -0.15f},
      .high = {-0.16f, -0.08f, -0.02f},
      .click = "ContainerDropBtnClick"}},
};

class ContainerArm : public engine::Component {
 public:
  engine::Ref<engine::GameObject> SandBinTemp, ContainerPickBtn;
  bool Conditionbool1 = false, Conditionbool2 = false, Conditionbool3 = false;  // each part seen in its window
  bool PickBool = false;                                                        // done
  engine::Ref<engine::Transform> Part1, Part2, Part3;
  engine::Ref<engine::GameObject> ExacuvatorContainerPick, ExacuvatorControls, DumbinChild;
  engine::Ref<engine::GameObject> GearButton1, GearButton2, GearButton3;  // the row's gear buttons
  // Shown by the pick: the trailer's destination. By the drop: the message and the final destination.
  engine::Ref<engine::GameObject> DestinationTrailer, ExcuvatorFinalDestination, DropCollider, DisplayMsg;
  engine::Ref<engine::Camera> MainCam;

  bool armInPlace() const;  // every part has been seen in its window
  void click();

  void start() override;
  void update() override;

 protected:
  explicit ContainerArm(const ContainerArmRow& row) : row_(row) {}
  template <class T>
  static void reflectArm(engine::Reflector<T>& r, const ContainerArmRow& row);
  const ContainerArmRow& row_;
};

template <class Self, int Index>
class ContainerArmOf : public ContainerArm {
 public:
  ContainerArmOf() : ContainerArm(kContainerArmRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectArm(r, kContainerArmRows[Index].row); }
};

FAMILY_MEMBER(ContainerArmOf, kContainerArmRows, PickController);
FAMILY_MEMBER(ContainerArmOf, kContainerArmRows, DropController);
