#pragma once
// The mobile crane: a slewing body, a luffing boom, three telescopic boom
// sections, two stabiliser feet and a hook on a hoist rope, each driven by a
// held on-screen button. The press of a button sends its crane button value
// (startOperating), the release stops the motion (stopOperating); while a
// button is held the motion of its value runs every physics step:
//
//   1, 2   body turns about its local Y, -/+ bodyTorqueValue degrees a second
//   3, 4   boom turns about its local Z, +/- arm1TorqueValue, while below the
//          up limit / above the down limit
//   5, 6   arm2, arm3, arm4 in turn slide +/- arm4AddForceValue along local X,
//          each while short of its own forward / backward limit
//   7, 8   both feet slide -0.01 / +0.1 along local Y while feet1 is above the
//          down limit / below the up limit
//   9, 10  the rope pays out / hauls in 2 m a second
//
// Limits are tested before the move and never clamped: a part short of its
// limit moves a whole step. The boom's limits are tested on the z component
// of its local rotation quaternion (see CraneGeometry.h). The part a held
// button moves shows the highlight material while the button is held.
//
// The crane moves only after Inititate() (the operation of CS_Controller).
// The hook is tagged "craneHook"; loads (CranePickable) hang from it.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "game/machinery/CS_Controller.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class LineRendererArrow;
class RopeControllerSimple;

// A material as the crane uses it: the colour and main texture a part is
// drawn with, and the width of an outline around it.
struct CraneMaterial {
  engine::Color color = engine::Color::white();
  std::string mainTexture;
  float _Outline = 0;
  static void reflect(engine::Reflector<CraneMaterial>& r);
};

class MobileCraneController : public CS_Controller {
 public:
  static constexpr const char* kHookTag = "craneHook";
  static constexpr float kOutlineWidth = 0.05f;
  static constexpr float kFeetDownStep = 0.01f;  // per physics step
  static constexpr float kFeetUpStep = 0.1f;
  static constexpr float kFeetUpEvent = 0.4f;  // feet released above this raise onFeetUp
  static constexpr float kRopeSpeed = 2;       // m a second

  std::vector<engine::Ref<engine::Transform>> Campos;
  engine::Event<> onFeetUp;
  engine::Event<> onFeetDown;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::GameObject> arm1;
  engine::Ref<engine::GameObject> arm2;
  engine::Ref<engine::GameObject> arm3;
  engine::Ref<engine::GameObject> arm4;
  engine::Ref<engine::GameObject> feet1;
  engine::Ref<engine::GameObject> feet2;
  engine::Ref<engine::GameObject> hook;
  engine::Ref<engine::GameObject> rope;
  engine::Ref<engine::GameObject> coil;
  float bodyTorqueValue = 20;
  float arm1TorqueValue = 6;
  float arm4AddForceValue = 10;
  float feetAddForceValue = 10;
  float arm1UpLimit = 60;
  float arm1DownLimit = 6;
  float arm2ForwardLimit = 11.53f;
  float arm2BackwardLimit = 4.61f;
  float arm3ForwardLimit = 7.66f;
  float arm3BackwardLimit = 0.66f;
  float arm4ForwardLimit = 7;
  float arm4BackwardLimit = 0.51f;
  float feetUpLimit = 0.5f;
  float feetDownLimit = 0.08f;
  CraneMaterial materialToBeChangeWith;
  CraneMaterial tempMaterial;
  int canvasButtonValue = 0;
  std::vector<int> CanvasbuttonsPressed;
  std::vector<int> materialsChangedList;
  bool playerNeedsSomething = false;
  engine::Ref<engine::AudioSource> feetLiftSound;
  engine::Ref<RopeControllerSimple> coilScript;
  engine::Ref<LineRendererArrow> rendererArrow;
  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::GameObject> arrowLineObject;

  void startOperating(int value);
  void stopOperating();
  using CS_Controller::Inititate;
  void Inititate() override;
  void CompleteTask() override;
  void ObjectPicked(CS_Pickable& load) override;
  void ObjectDropped(CS_Pickable& load) override;
  void ChangeTarget(engine::GameObject* target);
  void Assigntarget();
  void resetCrane();
  void FixTag();
  void makingListEmpty() { CanvasbuttonsPressed.clear(); }
  void ActiveCraneControl(bool on);
  void ActiveCraneCamera(bool on);

  // The boom's angle as the limits read it (degrees, from the quaternion).
  float boomAngle() const;
  bool resetRunning() const { return resetting_; }

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  static void reflect(engine::Reflector<MobileCraneController>& r);

 private:
  void applyMotion(int value, float step);
  std::vector<engine::GameObject*> highlightedParts(int value) const;
  void applyHighlight(int value);
  void restoreHighlight(int value);
  engine::Routine resetRoutine();
  bool resetting_ = false;
};
