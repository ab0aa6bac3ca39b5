#pragma once
// One rescue level's script for its first two phases: the shooting (the
// rifle rig at the level's shooting place, the zoom-and-shoot tutorial of
// the first level) and the crane (the rifle gives way to the crane, whose
// guide line leads to the first cage). Which steps a level takes is bound in
// the scene to the level's events, its cutscene ends and its buttons.
//
// The level's animals count themselves down in animalCount as they fall
// asleep; the last one starts the sleep sequence (CallOnSleepEvent): a fade
// out, the level's onAnimalSleep under the dark, a fade in.
//
// The tutorial runs once per install: arming it stores "ShootTutorial" = 1
// at once, so leaving the level before the first zoom does not bring it back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Event.h"
#include "game/animals/AnimalRescueLink.h"

namespace engine {
template <class T>
class Reflector;
}

class RescueLevel : public engine::Component {
 public:
  static constexpr float kSleepFadeWait = 0.7f;  // dark before onAnimalSleep
  static constexpr float kSleepAfter = 0.3f;     // and after it, before the fade in

  int animalCount = 0;
  float max_animalHealth = 0;
  std::vector<engine::Ref<engine::GameObject>> cage;
  bool istutorial = false;
  engine::Event<> OnstartLevel;
  bool is_AnimalSleep = false;
  engine::Event<> onAnimalSleep;
  engine::Event<> OnInstructionActionClick;

  void SetShooterPosition(engine::GameObject* pose);
  void SetCranePostion(engine::GameObject* pose);
  void ActiveShootingControl(bool on);
  void ActiveCraneUI(bool on);
  void SetDrivePlayerPos(engine::GameObject* pose);
  void ActiveDrivePlayer();
  void ChangeTarget(engine::GameObject* target);
  void ShootingToCraneSwitch();
  void ActiverenderLineObject(bool on);
  void ShowInstruction(std::string text);
  void InstructionActionButtonClick();
  void CompleteLevel();
  void AssignzoomTutorialtoZoomEvent();
  void ActiveZoomTutorial();
  void ZoomTutorialDone();
  void SliderTutorialDone(float value);
  void OnShoot();
  void CallOnSleepEvent();

  // The level as its animals count themselves down on it.
  AnimalRescueLevel* animalLevel() { return &counted_; }

  void start() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<RescueLevel>& r);

 private:
  engine::Routine sleepSequence();
  struct Counted : AnimalRescueLevel {
    RescueLevel* level = nullptr;
    int animalCount() const override { return level->animalCount; }
    void setAnimalCount(int count) override { level->animalCount = count; }
    void setAnimalSleep(bool asleep) override { level->is_AnimalSleep = asleep; }
    void CallOnSleepEvent() override { level->CallOnSleepEvent(); }
  };
  Counted counted_ = [this] {
    Counted c;
    c.level = this;
    return c;
  }();
  bool actionBound_ = false;
  int sliderListener_ = 0;
  int shootListener_ = 0;
};
