#pragma once
// The joints of the excavator's arm and the bulldozer's blade, moved by the
// player on the work rig's canvas. Each joint turns about its own local X
// axis; its end positions are tested on the x component of its local
// rotation quaternion (sin of half the angle), not on an Euler angle.
//
//  - Two-button joints: one held button turns the joint down, the other up;
//    the rate grows by 2 degrees per second every frame a button is held and
//    drops to 0 when both are released; an indicator shows the direction.
//  - Spring slider joints: a slider that springs back to the middle when let
//    go; held off the middle it turns the joint, faster the further out.
//  - Angle slider joints: a held slider sets the joint's angle from a table.
// Each family is one implementation and a table of rows, a row a class.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Family.h"

namespace engine {
class Slider;
template <class T>
class Reflector;
}  // namespace engine

// ---- two-button joints -------------------------------------------------------------------

// Which static flag a joint keeps up to date every frame.
enum class JointFlag { None, BladeRaised, BladeTipped };

struct TwoButtonJointRow {
  float lower = -0.26f;           // quaternion x the first button stops at
  float upper = 0.0344f;          // quaternion x the second button stops at
  bool firstShowsForward = true;  // the first button's indicator: ForwardImage (else ReverseImage)
  JointFlag flag = JointFlag::None;
  float flagAt = 0;  // the quaternion x the flag is tested against
  // The operation names of the two buttons' press and release.
  const char* firstDown = "UPBtnClickDown";
  const char* firstUp = "UPBtnClickUp";
  const char* secondDown = "DOWNBtnClickDown";
  const char* secondUp = "DOWNBtnClickUp";
};

inline constexpr engine::FamilyRow<TwoButtonJointRow> kTwoButtonJointRows[] = {
    // the boom of the sand excavator's drive rig
    {"ExcuvatorPart1Move", {.lower = -0.26f, .upper = -0.0873334f}},
    {"ExcuvatorPartMove2", {.lower = -0.26f, .upper = 0.0344f}},
    {"ExcuvatorPartMove3", {.lower = -0.26f, .upper = 0.5062159f}},
    // the sand rig's boom reaches lower
    {"ExcuvatorSandPart1Move", {.lower = -0.46f, .upper = -0.0873334f}},
    // the sand rig's bucket: its buttons are named the other way round
    {"ExcuvatorSandPart3",
     {.lower = -0.26f,
      .upper = 0.5062159f,
      .firstShowsForward = false,
      .firstDown = "DownBtnClickDown",
      .firstUp = "DownBtnClickUp",
      .secondDown = "UPBtnClickDown",
      .secondUp = "UPBtnClickUp"}},
    // the bulldozer blade's lift: a narrow range, raised above -0.0049438
    {"CatterpillarBladeMove",
     {.lower = -0.0053675f,
      .upper = -0.0049214f,
      .firstShowsForward = false,
      .flag = JointFlag::BladeRaised,
      .flagAt = -0.0049438f,
      .firstDown = "NewDownBtnClickDown",
      .firstUp = "NewDownBtnClickUp",
      .secondDown = "NewUPBtnClickDown",
      .secondUp = "NewUpBtnClickUp"}},
    // the bulldozer blade's tilt: tipped fully forward at -0.2602105 and below
    {"CatterpillarBladeRotation",
     {.lower = -0.26f,
      .upper = 0.f,
      .firstShowsForward = false,
      .flag = JointFlag::BladeTipped,
      .flagAt = -0.2602105f,
      .firstDown = "NewDownBtnClickDown",
      .firstUp = "NewDownBtnClickUp",
      .secondDown = "NewUPBtnClickDown",
      .secondUp = "NewUPBtnClickUp"}},
};

class TwoButtonJoint : public engine::Component {
 public:
  float speed = 0, speed2 = 0;  // degrees per second, of the first and the second button
  bool ActiobBool = false, ActiobBool2 = false;
  engine::Ref<engine::GameObject> ForwardImage, NeutralImage, ReverseImage;

  void firstDown() { ActiobBool = true; }
  void firstUp() { ActiobBool = false; }
  void secondDown() { ActiobBool2 = true; }
  void secondUp() { ActiobBool2 = false; }
  float hinge() const;  // the quaternion x the limits are tested on

  void start() override;
  void update() override;

 protected:
  explicit TwoButtonJoint(const TwoButtonJointRow& row) : row_(row) {}
  template <class T>
  static void reflectJoint(engine::Reflector<T>& r, const TwoButtonJointRow& row);
  const TwoButtonJointRow& row_;

 private:
  void setFlag(bool on) const;
};

template <class Self, int Index>
class TwoButtonJointOf : public TwoButtonJoint {
 public:
  TwoButtonJointOf() : TwoButtonJoint(kTwoButtonJointRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectJoint(r, kTwoButtonJointRows[Index].row); }
};

FAMILY_MEMBER(TwoButtonJointOf, kTwoButtonJointRows, ExcuvatorPart1Move);
FAMILY_MEMBER(TwoButtonJointOf, kTwoButtonJointRows, ExcuvatorPartMove2);
FAMILY_MEMBER(TwoButtonJointOf, kTwoButtonJointRows, ExcuvatorPartMove3);
FAMILY_MEMBER(TwoButtonJointOf, kTwoButtonJointRows, ExcuvatorSandPart1Move);
FAMILY_MEMBER(TwoButtonJointOf, kTwoButtonJointRows, ExcuvatorSandPart3);

class CatterpillarBladeMove final
    : public TwoButtonJointOf<CatterpillarBladeMove,
                              engine::familyRowIndex(kTwoButtonJointRows, "CatterpillarBladeMove")> {
 public:
  static bool RotationBladeBool;  // the blade is raised clear of the ground
};
class CatterpillarBladeRotation final
    : public TwoButtonJointOf<CatterpillarBladeRotation,
                              engine::familyRowIndex(kTwoButtonJointRows, "CatterpillarBladeRotation")> {
 public:
  static bool StoneDropBool;  // the blade is tipped fully forward
};

// ---- spring slider joints ------------------------------------------------------------------

struct SpringSliderJointRow {
  float upper = 0.18f;  // quaternion x the joint stops at going up
};

inline constexpr engine::FamilyRow<SpringSliderJointRow> kSpringSliderJointRows[] = {
    {"ExcuvatorHand1", {.upper = 0.18f}},
    // the drop rig's stick stops lower
    {"ExcuvatorPartMove2Drop", {.upper = 0.0344f}},
};

class SpringSliderJoint : public engine::Component {
 public:
  engine::Ref<engine::Slider> SliderUPDown;
  bool sliderUpdate = true;  // released: the slider springs back
  float speed = 0;           // degrees per second

  void BtnClickDown() { sliderUpdate = false; }
  void BtnClickUp() { sliderUpdate = true; }
  // The rate a slider value asks for (exactly 0.5 keeps the last one).
  static float rateFor(float value, float last);

  void start() override;
  void update() override;

 protected:
  explicit SpringSliderJoint(const SpringSliderJointRow& row) : row_(row) {}
  template <class T>
  static void reflectJoint(engine::Reflector<T>& r);
  const SpringSliderJointRow& row_;

 private:
  bool warned_ = false;  // the slider's bad value was told once
};

template <class Self, int Index>
class SpringSliderJointOf : public SpringSliderJoint {
 public:
  SpringSliderJointOf() : SpringSliderJoint(kSpringSliderJointRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectJoint(r); }
};

FAMILY_MEMBER(SpringSliderJointOf, kSpringSliderJointRows, ExcuvatorHand1);
FAMILY_MEMBER(SpringSliderJointOf, kSpringSliderJointRows, ExcuvatorPartMove2Drop);

// ---- angle slider joints -------------------------------------------------------------------

struct AngleSliderJointRow {
  float farAngle = -40;  // degrees the held slider pulls towards
  bool pullScaledBySpeed = false;
  float bounds[9] = {};  // slider values, each the upper bound of its column
  float angles[9] = {};  // the joint's angle for each column
};

inline constexpr engine::FamilyRow<AngleSliderJointRow> kAngleSliderJointRows[] = {
    {"ExcuvatorHand2",
     {.farAngle = -40,
      .pullScaledBySpeed = false,
      .bounds = {0, 0.2f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1},
      .angles = {0, -5, -10, -15, -20, -25, -30, -35, -40}}},
    // the bucket: its pull is slowed by its speed, so the table sets it almost at once
    {"ExcuvatorHand3",
     {.farAngle = -80,
      .pullScaledBySpeed = true,
      .bounds = {0, 0.2f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1},
      .angles = {50, 35, 20, 0, -20, -40, -60, -70, -80}}},
};

class AngleSliderJoint : public engine::Component {
 public:
  engine::Ref<engine::Slider> SliderUPDown2;
  float UpDownValue2 = 0;   // degrees: the joint's local X angle
  bool ActionBool = false;  // the slider is held
  float speed = 0.01f;      // the bucket's pull (only where the row says so)

  void BtnClickDown() { ActionBool = true; }
  void BtnClickUp() { ActionBool = false; }
  float angleFor(float value) const;

  void start() override;
  void update() override;

 protected:
  explicit AngleSliderJoint(const AngleSliderJointRow& row) : row_(row) {}
  template <class T>
  static void reflectJoint(engine::Reflector<T>& r, const AngleSliderJointRow& row);
  const AngleSliderJointRow& row_;

 private:
  bool warned_ = false;  // the slider's bad value was told once
};

template <class Self, int Index>
class AngleSliderJointOf : public AngleSliderJoint {
 public:
  AngleSliderJointOf() : AngleSliderJoint(kAngleSliderJointRows[Index].row) {}
  static void reflect(engine::Reflector<Self>& r) { reflectJoint(r, kAngleSliderJointRows[Index].row); }
};

FAMILY_MEMBER(AngleSliderJointOf, kAngleSliderJointRows, ExcuvatorHand2);
FAMILY_MEMBER(AngleSliderJointOf, kAngleSliderJointRows, ExcuvatorHand3);
