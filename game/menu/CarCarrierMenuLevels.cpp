// The menu's level lists: the truck-mission level buttons, the per-level
// handlers and the scenes of the other modes.
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/menu/CarCarrierMenu.h"
#include "game/menu/MenuPanels.h"
#include "game/menu/MenuServices.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"

namespace {

// The per-level handlers Level_1_Click ... Level_34_Click, by ranges of level numbers.
struct LevelHandlerRow {
  int first, last;
  bool needsOwnKey;            // acts only while "UnlockedLevel" + n reads 1
  bool stopsButtonAnimations;  // writes "disablebuttonsanim" 1
};
constexpr LevelHandlerRow kLevelHandlers[] = {
    {1, 1, false, true},     // first beginner level: always open; the menu buttons stop pulsing
    {2, 14, true, false},    // beginner levels 2..14
    {15, 15, false, false},  // first extreme level: always open
    {16, 34, true, false},   // extreme levels 16..21, beginner 22..27, extreme 28..34
};

const LevelHandlerRow* handlerRow(int n) {
  for (const LevelHandlerRow& row : kLevelHandlers)
    if (n >= row.first && n <= row.last) return &row;
  return nullptr;
}

}  // namespace

void CarCarrierMenu::LoadBeginnerLevels(int no) {
  keys::CurrentLevel.set(no);
  showTruckSelection();
}

// The same step as the beginner list: "GameMode", written by the mode button, tells the lists apart.
void CarCarrierMenu::LoadExtremeLevels(int no) {
  keys::CurrentLevel.set(no);
  showTruckSelection();
}

void CarCarrierMenu::levelClick(int n) {
  const LevelHandlerRow* row = handlerRow(n);
  if (!row) return;
  if (row->needsOwnKey && keys::UnlockedLevel(n).get() != 1) return;
  if (row->stopsButtonAnimations) keys::disablebuttonsanim.set(1);
  showTruckSelection();
}

void CarCarrierMenu::AnimalModeClick() {
  menu::setActive(MainMenuPanel, false);
  menu::setActive(SettingPanel, false);
  menu::setActive(SelectModePanel, false);
  // Unlike the other lists this one opens from index 0: the first rescue level is always open.
  const long last = menu::lastIndexWithin(LevelAnimalBtns, LockAnimalBtns, keys::UnlockAnimalLevels.get());
  for (long i = 0; i <= last; ++i) {
    if (engine::GameObject* lock = menu::at(LockAnimalBtns, i)) lock->setActive(false);
    if (engine::Button* b = menu::at(LevelAnimalBtns, i)) b->setInteractable(true);
  }
  menu::setActive(AnimalLevelSelectionPanel, true);
}

void CarCarrierMenu::loadMode(const char* scene, bool async) {
  auto& scenes = engine::SceneManager::get();
  if (async) scenes.loadSceneAsync(scene);
  else scenes.loadScene(scene);
  menu::setActive(LoadingPanel, true);
}

void CarCarrierMenu::LoadAnimalRescueLevel(int level) {
  menu::playUiClip(game::SoundManager::ButtonClick2);
  keys::SelectedLevel.set(level);
  loadMode(kAnimalScene, true);
}

void CarCarrierMenu::LoadStunt_Levels(int no) {
  keys::CurrentLevelStunt.set(no);
  loadMode(kStuntScene, false);
}

void CarCarrierMenu::LoadParkLevels(int no) {
  keys::CurrentLevel.set(no);
  menu::playUiClip(game::SoundManager::ButtonClick2);
}

void CarCarrierMenu::SelectParkingTruck() {
  menu::playUiClip(game::SoundManager::ButtonClick2);
  loadMode(kParkingScene, false);
}

void CarCarrierMenu::SelectForkliftTruck() {
  menu::playUiClip(game::SoundManager::ButtonClick2);
  loadMode(kForkliftScene, false);
}

void CarCarrierMenu::LoadParkingJam() {
  menu::playUiClip(game::SoundManager::ButtonClick2);
  loadMode(kParkingJamScene, false);
}
