#pragma once
// The step-by-step tutorial of the first truck-mission crane level. Only the
// button of the current step responds; the other buttons of the gating lists
// are replaced by look-alike dummies, and a pointing hand sits on the live one.
// The crane's forward limits are shortened so that each extension ends where
// the next step begins:
//
//   start   button 0; sections stop at 6.5 (arm2), 2.3 (arm3), 2.2 (arm4)
//   1       arm2 out to 6.5            -> button 1
//   2       boom below 6 degrees       -> button 2
//   3       CraneMainBody_btnbool      -> button 3, the body stops turning
//   4       CraneMainBody_btnboolRight -> button 0, sections to 7.3, 3, 3.3
//   5       arm4 out to 3.3            -> button 2
//   6       LevelCompleteBool          -> the tutorial ends, CraneUI hidden
//
// The flags of steps 3, 4 and 6 are set from the level (CraneMissionLevel).
// Without the crane set in the scene it takes the one it sits on, or the
// mission's crane; its boom and sections come from that crane when unset.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
template <class T>
class Reflector;
}  // namespace engine

class MobileCraneController;

class CraneTutorial : public engine::Component {
 public:
  // The forward limits of the two tutorial stages.
  static constexpr float kFirstArm2 = 6.5f, kFirstArm3 = 2.3f, kFirstArm4 = 2.2f;
  static constexpr float kSecondArm2 = 7.3f, kSecondArm3 = 3.f, kSecondArm4 = 3.3f;
  static constexpr float kBoomDown = 6.f;  // degrees

  std::vector<engine::Ref<engine::Button>> CraneUiButtons;
  std::vector<engine::Ref<engine::GameObject>> CraneUiButtonsDummy;
  std::vector<engine::Ref<engine::GameObject>> CraneUIHands;
  engine::Ref<engine::GameObject> CraneMainBody;
  engine::Ref<engine::GameObject> Crane_TeleSkop_arm1;
  engine::Ref<engine::GameObject> Crane_TeleSkop_arm2;
  engine::Ref<engine::GameObject> Crane_TeleSkop_arm4;
  bool Crane_TeleSkop_arm2btn_bool = true;
  bool Crane_TeleSkop_arm1btn_bool = false;
  bool MoveRightBool = false;
  int SelectedButtonNu = 0;
  float Original_arm2ForwardLimit = 0;
  float Original_arm3ForwardLimit = 0;
  float Original_arm4ForwardLimit = 0;
  float Original_BodyTorqueValue = 0;
  engine::Ref<MobileCraneController> craneController;
  bool isTutorial = true;
  bool CraneMainBody_btnbool = false;
  bool CraneMainBody_btnboolRight = false;
  bool Crane_TeleSkop_arm4btn_bool = false;
  bool LevelCompleteBool = false;
  static CraneTutorial* cranetutorial;
  engine::Ref<engine::GameObject> CraneUI;

  void MakingUiButtons_InteractionFalse();

  void start() override;
  void update() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<CraneTutorial>& r);

 private:
  void select(int button);
  void setForwardLimits(float arm2, float arm3, float arm4);
};
