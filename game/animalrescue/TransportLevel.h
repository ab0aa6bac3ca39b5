#pragma once
// A rescue level's driving phase: the cages ride on the rescue truck to the
// jungle; at the finish the truck is parked at the unloading place and the
// crane takes over, its guide line on the last cage; once the cages are
// down a button opens them all and the animals run off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"

namespace engine {
class Animator;
template <class T>
class Reflector;
}  // namespace engine

struct CageData {
  engine::Ref<engine::GameObject> cage;
  engine::Ref<engine::GameObject> cage_Trucks_Pos;  // the cage's pose on the truck
  engine::Ref<engine::Animator> cageAnimator;       // with the state "cageopen"
  static void reflect(engine::Reflector<CageData>& r);
};

class TransportLevel : public engine::Component {
 public:
  static constexpr int kCageOpenClip = 9;
  static constexpr const char* kCageOpenState = "cageopen";

  std::vector<CageData> cages;
  engine::Ref<engine::GameObject> truckPosJungle;
  engine::Ref<engine::GameObject> cranePosJungle;
  engine::Event<> OnstartLevel;
  engine::Event<> OnArival;
  engine::Event<> OnCageOpen;

  void OnArrivalAtDestination();
  void PlaceAllCagesInTruck();
  void ChangeTarget(engine::GameObject* target);
  void ActiveCraneUI(bool on);
  void SetDrivePlayerPos(engine::GameObject* pose);
  void ActiveDrivePlayer(bool on);
  void EngineOff();
  void ActiveDriveControl(bool on);
  void DriveToCraneControl();
  void ActiverenderLineObject(bool on);
  void ActivateOpenCageButton();
  void OpenCage();
  void ShowInstruction(std::string text);
  void FadeIn();
  void FadeOut();
  void FadeInOut();

  bool cagesOpened() const { return opened_; }

  void start() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<TransportLevel>& r);

 private:
  bool opened_ = false;
  bool doorBound_ = false;
};
