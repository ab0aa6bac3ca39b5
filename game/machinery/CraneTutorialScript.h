#pragma once
// Tutorial hints of the truck-mission crane. In construction mode (the mission
// manager's constructionMode 1) every crane button is usable and no hand is
// shown. While the feet-down button is held and the boom is down below 6
// degrees, the last-arm-forward button comes on; while that one is held and
// section 2 is out beyond 6.6, the body-right button comes on. Every frame
// ends with all eight buttons usable and the three hands hidden.
//
// CraneTutorialsetting: makes a crane canvas's eight buttons usable and hides
// their hints when it starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
template <class T>
class Reflector;
}  // namespace engine

class GameManagerzz;
class MobileCraneController;

class CraneTutorialsetting : public engine::Component {
 public:
  engine::Ref<engine::Button> StandUp, StandDown, StandRight, StandLeft, Standforward, Standback, RopeUp, RopeDown;
  engine::Ref<engine::GameObject> StandUpObj, StandDownObj, StandRightObj, StandLeftObj, StandforwardObj, StandbackObj,
      RopeUpObj, RopeDownObj;

  void start() override;
  static void reflect(engine::Reflector<CraneTutorialsetting>& r);
};

class CraneTutorialScript : public engine::Component {
 public:
  static constexpr float kTakeArmsDelay = 0.3f;
  static constexpr float kConstructionCheckDelay = 0.7f;
  static constexpr float kBoomDown = 6.f;  // degrees
  static constexpr float kArm2Out = 6.6f;

  engine::Ref<CraneTutorialsetting> craneTUTref;
  engine::Ref<engine::Button> feetDown;
  engine::Ref<engine::Button> feetUP;
  engine::Ref<engine::Button> lastARMfrwrd;
  engine::Ref<engine::GameObject> standFRWRDfinger;
  engine::Ref<engine::GameObject> standDownfing;
  engine::Ref<engine::GameObject> rotaterightfinger;
  engine::Ref<engine::Button> bodyLeft;
  engine::Ref<engine::Button> bodyRight;
  engine::Ref<engine::Button> lastarmBACK;
  engine::Ref<engine::Button> ropeupp;
  engine::Ref<engine::Button> ropedownn;
  engine::Ref<engine::GameObject> Teleskop_arm1;
  engine::Ref<engine::GameObject> Teleskop_arm2;
  engine::Ref<GameManagerzz> GMscript;
  bool feetdowncheckTUT = false;
  bool LastArmfrwrdcheckTUT = false;

  void OnPointerDown_feetdown() { feetdowncheckTUT = true; }
  void OnPointerUp_feetdown() { feetdowncheckTUT = false; }
  void OnPointerDown_LastArmfrwrd() { LastArmfrwrdcheckTUT = true; }
  void OnPointerUp_LastArmfrwrd() { LastArmfrwrdcheckTUT = false; }
  // Timed calls of the start.
  void TakeCraneArms();
  void ConstructionModeCheck();

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<CraneTutorialScript>& r);

 private:
  bool constructionMode() const;
  void allPressableNoHands();
};
