/*
 * Runs a police chase level: contacts drain the car's power bar until the player is arrested, and
 * the chase ends by a paid bribe or by reaching the garage. Both endings meet in CopsAreGone(),
 * which runs 5 s later and puts the scene back to normal play. Cash is held in the saved
 * GameScore, which is tested before each bribe is charged. The player is stopped by making the
 * body kinematic, so each path that freezes it has to be matched by one that releases it.
 */
#include "game/missions/scripting/LevelControllers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/missions/MissionPlatform.h"
#include "game/missions/MissionRules.h"
#include "game/shell/Keys.h"

namespace {
constexpr float kContactDamage = 0.05f;
// Half of one contact's damage. From a full bar, 19 contacts leave about 0.05 and the 20th about
// 0; testing against 0.025 and not 0 keeps float rounding from demanding one contact more.
constexpr float kArrestBelow = 0.025f;
constexpr float kCopsGoneDelay = 5;
constexpr float kColourGarageMessageTime = 10;
constexpr size_t kColourBefore = 0, kColourAfter = 1;

// A score equal to the bribe is enough, and since it is tested before the charge, the payment
// cannot take the score below zero.
bool canPay() { return keys::GameScore.get() >= missionrules::kBribe; }
}  // namespace

void LevelControllers::start() { paintSecondCar(kColourBefore); }

void LevelControllers::policeContact() {
  if (!CarPower) return;
  CarPower->setFillAmount(CarPower->fillAmount() - kContactDamage);
  if (CarPower->fillAmount() < kArrestBelow) Show_You_Are_Arrested();
}

void LevelControllers::ShowPoliceCars() {
  for (auto& car : PoliceCars) setActiveIf(car, true);
  if (audiosource) audiosource->Play();
}

void LevelControllers::HidePoliceCars() {
  for (auto& car : PoliceCars) setActiveIf(car, false);
}

void LevelControllers::Show_You_Are_Arrested() {
  setActiveIf(ArrestedPanel, true);
  // A kinematic body no longer answers to forces, so the car stays put while the panel is up.
  mission::setKinematic(Player.get(), true);
  setActiveIf(MiniMap, false);
}

void LevelControllers::BribingCopsAfterArrested() {
  // Too little cash leaves the arrest as it is: the panel stays, the car stays frozen and nothing
  // is charged.
  if (!canPay()) {
    setActiveIf(NoCashForBribe, true);
    return;
  }
  HidePoliceCars();
  setActiveIf(CarParkPoint2, true);
  // The player may drive at once here, unlike in the garage, where the car is held until
  // CopsAreGone() runs.
  mission::setKinematic(Player.get(), false);
  setActiveIf(ArrestedPanel, false);
  keys::GameScore.add(-missionrules::kBribe);
  showHealthBar(false);
  setActiveIf(MiniMap, true);
  invoke("CopsAreGone", kCopsGoneDelay);
}

void LevelControllers::BribingCops() {
  if (!canPay()) {
    setActiveIf(NoCashForBribe, true);
    return;
  }
  // Paying before an arrest leaves the police cars and the player's body alone; it records the
  // bribe in Bribebool, closes the offer and takes the cash.
  Bribebool = true;
  setActiveIf(BribePanel, false);
  keys::GameScore.add(-missionrules::kBribe);
}

void LevelControllers::SecondCarReachedToGarage() {
  HidePoliceCars();
  // HidePoliceCars() does not touch the sound, so it is stopped separately.
  if (audiosource) audiosource->Stop();
  // The black image goes up before the repaint, so the second car changes colour behind it.
  setActiveIf(BlackImg, true);
  paintSecondCar(kColourAfter);
  setActiveIf(CopsAreGoneMsg, true);
  mission::setKinematic(Player.get(), true);
  setActiveIf(CarParkPoint2, true);
  invoke("CopsAreGone", kCopsGoneDelay);
}

// Shared by both endings, so it undoes more than either one set: after a bribe the black image and
// the message were not shown by that path, and hiding them again does no harm. The time scale
// returns to 1 whatever it was before.
void LevelControllers::CopsAreGone() {
  engine::Time::setTimeScale(1);
  setActiveIf(BlackImg, false);
  setActiveIf(CopsAreGoneMsg, false);
  mission::setKinematic(Player.get(), false);
}

void LevelControllers::ShowGarageForChangingColors() {
  setActiveIf(GarageForChangingColor, true);
  setActiveIf(StartingMsg2, true);
  // The health bar is shown when the message goes, 10 s from now, not together with the garage.
  invoke("HideStartingMsg2", kColourGarageMessageTime);
}

void LevelControllers::HideStartingMsg2() {
  setActiveIf(StartingMsg2, false);
  showHealthBar(true);
}

void LevelControllers::RewardAfter_More_MoneyAd() {
  // The cash is added but no bribe is paid with it; the player has to choose the bribe again.
  keys::GameScore.add(missionrules::kMoreMoneyReward);
  setActiveIf(NoCashForBribe, false);
}

// Stores a 1 and nothing else; the cash comes through RewardAfter_More_MoneyAd().
void LevelControllers::ShowReward_For_More() { keys::RewardAdCallDB.set(1); }

void LevelControllers::ShowPlayerHealth() { showHealthBar(true); }

void LevelControllers::showHealthBar(bool on) {
  // The parent is switched, so whatever surrounds the fill image goes with it. A fill image
  // without a parent is left as it is.
  if (CarPower && CarPower->gameObject().parent()) CarPower->gameObject().parent()->setActive(on);
}

void LevelControllers::paintSecondCar(size_t colour) {
  // With a single colour in the list, start() paints it and the garage's index 1 is skipped,
  // leaving the car as it was.
  if (SecondCarMaterial && colour < secondCarColor.size()) SecondCarMaterial->color = secondCarColor[colour];
}

void LevelControllers::reflect(engine::Reflector<LevelControllers>& r) {
  // CopsAreGone and HideStartingMsg2 are started by invoke() under these names, so renaming one
  // means changing both places.
  r.field("PoliceCars", &LevelControllers::PoliceCars)
      .field("audiosource", &LevelControllers::audiosource)
      .field("Player", &LevelControllers::Player)
      .field("CarPower", &LevelControllers::CarPower)
      .field("ArrestedPanel", &LevelControllers::ArrestedPanel)
      .field("NoCashForBribe", &LevelControllers::NoCashForBribe)
      .field("BribePanel", &LevelControllers::BribePanel)
      .field("CopsAreGoneMsg", &LevelControllers::CopsAreGoneMsg)
      .field("BlackImg", &LevelControllers::BlackImg)
      .field("CarParkPoint2", &LevelControllers::CarParkPoint2)
      .field("MiniMap", &LevelControllers::MiniMap)
      .field("GarageForChangingColor", &LevelControllers::GarageForChangingColor)
      .field("StartingMsg2", &LevelControllers::StartingMsg2)
      .field("SecondCarMaterial", &LevelControllers::SecondCarMaterial)
      .field("secondCarColor", &LevelControllers::secondCarColor)
      .field("Bribebool", &LevelControllers::Bribebool)
      .method("ShowPoliceCars", &LevelControllers::ShowPoliceCars)
      .method("HidePoliceCars", &LevelControllers::HidePoliceCars)
      .method("Show_You_Are_Arrested", &LevelControllers::Show_You_Are_Arrested)
      .method("BribingCops", &LevelControllers::BribingCops)
      .method("BribingCopsAfterArrested", &LevelControllers::BribingCopsAfterArrested)
      .method("RewardAfter_More_MoneyAd", &LevelControllers::RewardAfter_More_MoneyAd)
      .method("ShowReward_For_More", &LevelControllers::ShowReward_For_More)
      .method("SecondCarReachedToGarage", &LevelControllers::SecondCarReachedToGarage)
      .method("ShowGarageForChangingColors", &LevelControllers::ShowGarageForChangingColors)
      .method("ShowPlayerHealth", &LevelControllers::ShowPlayerHealth)
      .method("CopsAreGone", &LevelControllers::CopsAreGone)
      .method("HideStartingMsg2", &LevelControllers::HideStartingMsg2);
}
REGISTER_COMPONENT(LevelControllers)
