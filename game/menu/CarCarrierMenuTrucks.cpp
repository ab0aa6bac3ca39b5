// The truck showroom of the menu: stepping through the trucks, the thumbnail
// strip, purchases and the start of a truck mission.
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/CarCarrierMenu.h"
#include "game/menu/MenuPanels.h"
#include "game/menu/MenuServices.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"

namespace {

constexpr int kLastShowroomIndex = 4;  // the fifth truck is on show only

// The key that reads 1 once the truck at a showroom index is bought; none
// for the free truck (index 0) and the one on show only (index 4).
const keys::IntKey* boughtKey(int index) {
  // The key names count trucks from 1 and the showroom counts from 0, so index 1 belongs to
  // Car2Unlocked. Callers have to allow for the null result.
  switch (index) {
    case 1:
      return &keys::Car2Unlocked;
    case 2:
      return &keys::Car3Unlocked;
    case 3:
      return &keys::Car4Unlocked;
    default:
      return nullptr;
  }
}

// Index 0 passes without a key. Index 4 has no key and so is refused, which lets it be viewed but
// not driven.
bool mayStart(int index) {
  if (index == 0) return true;
  const keys::IntKey* key = boughtKey(index);
  return key && key->get() == 1;
}

void placeThumbnail(engine::Image* thumb, float right, float top) {
  if (!thumb) return;
  if (auto* rect = thumb->get<engine::RectTransform>()) rect->offsetMax = {right, top};
}

}  // namespace

// Has entries for indexes 0 to 3 only and does no range check, so callers test the index first.
float CarCarrierMenu::thumbnailOffset(int index) {
  static constexpr float kRight[] = {-4.0000038f, -4.6784968f, -2.9435120f, -1.8000950f};
  return kRight[index];
}

// Shows the truck at index Nu, hides the others and lays out the whole thumbnail strip in one
// pass. The loop has to run upwards: index 4 has no offset of its own and takes the rightpos left
// by index 3, which is -1.8000950.
void CarCarrierMenu::TruckSelect(int Nu) {
  for (long i = 0; i < static_cast<long>(Trucks.size()); ++i) {
    engine::Image* thumb = menu::at(TrucksImg, i);
    if (i == Nu) {
      if (Nu <= 3) rightpos = thumbnailOffset(Nu);
      placeThumbnail(thumb, rightpos, kSelectedThumbnailTop);
      if (thumb) thumb->sprite = Selectedtruck;
      menu::setActive(Trucks[static_cast<size_t>(i)], true);
    } else {
      if (thumb) thumb->sprite = UnSelectedTruck;
      menu::setActive(Trucks[static_cast<size_t>(i)], false);
      if (i <= 3) rightpos = thumbnailOffset(static_cast<int>(i));
      placeThumbnail(thumb, rightpos, kThumbnailTop);
    }
  }
  clickSound();
  TruckSelectionCounter = Nu;
}

// Stops at index 4 instead of wrapping round; the click sounds even when nothing moves. Only the
// truck models are switched here, as the thumbnails are laid out in TruckSelect().
void CarCarrierMenu::NextTruck_Select() {
  if (TruckSelectionCounter <= kLastShowroomIndex - 1) {
    if (engine::GameObject* t = menu::at(Trucks, TruckSelectionCounter)) t->setActive(false);
    ++TruckSelectionCounter;
    if (engine::GameObject* t = menu::at(Trucks, TruckSelectionCounter)) t->setActive(true);
  }
  clickSound();
}

// Index 0 is reached only by tapping its thumbnail.
void CarCarrierMenu::PreviousTruck_Select() {
  if (TruckSelectionCounter > 1) {
    if (engine::GameObject* t = menu::at(Trucks, TruckSelectionCounter)) t->setActive(false);
    --TruckSelectionCounter;
    if (engine::GameObject* t = menu::at(Trucks, TruckSelectionCounter)) t->setActive(true);
  }
  clickSound();
}

void CarCarrierMenu::TruckSelectBack_Click() {
  menu::setActive(MainMenuPanel, false);
  menu::setActive(SettingPanel, false);
  menu::setActive(SelectModePanel, false);
  menu::setActive(TruckSelectionPanel, false);
  // 1 brings the beginner level list back and 2 keeps it hidden. With other values the panel stays
  // as it was.
  if (ModeLevelShowCounter == 1) menu::setActive(BeginnerSelectLevelPanel, true);
  else if (ModeLevelShowCounter == 2) menu::setActive(BeginnerSelectLevelPanel, false);
  clickSound();
}

// A truck that may not start gives only the click sound. Otherwise the choice is stored before the
// scene load is requested, so the key is already written when the mission scene comes up.
void CarCarrierMenu::LevelLoad_Click() {
  if (mayStart(TruckSelectionCounter)) {
    menu::setActive(LoadingPanel, true);
    keys::TruckSelectDb.set(TruckSelectionCounter);
    startRoutine(Load());
    engine::SceneManager::get().loadSceneAsync(kTruckMissionScene);
  }
  menu::playUiClip(game::SoundManager::ButtonClick2);
}

// The co_await makes this function a coroutine. Nothing follows it, so the routine ends as soon as
// it is resumed.
engine::Routine CarCarrierMenu::Load() {
  menu::startSmallSpinner();
  co_await engine::nextFrame();
}

// Pays for a truck from the score and marks it as bought. A score equal to the price is enough:
// with 500 points and a price of 500 the score becomes 0. The index must be one for which
// boughtKey() has a key, that is 1 to 3, because the result is dereferenced without a test.
void CarCarrierMenu::buyTruck(int index) {
  bool known = false;
  const int price = menu::truckPrice(index, known);
  if (!known) return;
  if (keys::GameScore.get() < price) return;
  keys::GameScore.add(-price);
  if (engine::Text* t = ScoreShowText.get()) t->setText(std::to_string(keys::GameScore.get()));
  boughtKey(index)->set(1);
}

void CarCarrierMenu::UnLockCar2_Click() { buyTruck(1); }
void CarCarrierMenu::UnLockCar3_Click() { buyTruck(2); }
void CarCarrierMenu::UnLockCar4_Click() { buyTruck(3); }

// Both handlers raise the same flag and do nothing else; no truck is unlocked at this point.
void CarCarrierMenu::Truck3_RewardAd() { keys::RewardAdCallDB.set(1); }
void CarCarrierMenu::Truck4_RewardAd() { keys::RewardAdCallDB.set(1); }

void CarCarrierMenu::Garage_Btn() {
  menu::setActive(garageNextBtn, true);
  menu::setActive(DriveBtn, false);
  menu::playUiClip(game::SoundManager::ButtonClick2);
}

void CarCarrierMenu::ControllingGarageNextBtn_And_DriveBtn() {
  menu::setActive(garageNextBtn, false);
  menu::setActive(DriveBtn, true);
  menu::playUiClip(game::SoundManager::ButtonClick2);
}

// The purchase overlay of the truck on show stays up while that truck is not bought.
void CarCarrierMenu::truckLockOverlays() {
  // overlays[0] belongs to showroom index 1, hence the index - 1 below. At most one overlay is up,
  // and for indexes 0 and 4 all three are hidden.
  const engine::Ref<engine::GameObject>* overlays[] = {&UnLockCar2, &UnLockCar3, &UnLockCar4};
  for (int index = 1; index <= 3; ++index)
    menu::setActive(*overlays[index - 1], TruckSelectionCounter == index && boughtKey(index)->get() == 0);
}

// A label whose truck has no known price keeps the text it already has.
void CarCarrierMenu::showPrices() {
  for (const TruckPriceLabel& p : TruckPriceTexts) {
    bool known = false;
    const int price = menu::truckPrice(p.truck, known);
    if (engine::Text* t = p.label.get(); t && known) t->setText(std::to_string(price));
  }
}
