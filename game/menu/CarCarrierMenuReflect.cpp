// The main menu as scene files, buttons and timed calls see it.
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/CarCarrierMenu.h"

namespace {

// Registers one handler per level number. The pack N counts from 0, so N = 0 gives the name
// "Level_1_Click" bound to Level_Click<1>, and N = 4 gives "Level_5_Click" bound to
// Level_Click<5>. The level is a template argument because each name needs its own member function
// pointer. The comma fold makes the calls from left to right as one full expression, so the
// temporary strings behind c_str() live until the last call has returned and no longer.
template <int... N>
void reflectLevelHandlers(engine::Reflector<CarCarrierMenu>& r, std::integer_sequence<int, N...>) {
  (r.method(("Level_" + std::to_string(N + 1) + "_Click").c_str(), &CarCarrierMenu::Level_Click<N + 1>), ...);
}

}  // namespace

// Describes one entry of TruckPriceTexts, which pairs a showroom index with the text that shows
// its price. showPrices() passes the index to menu::truckPrice() and writes the result into the
// label.
void CarCarrierMenu::TruckPriceLabel::reflect(engine::Reflector<TruckPriceLabel>& r) {
  r.field("truck", &TruckPriceLabel::truck).field("label", &TruckPriceLabel::label);
}

// Ties the quoted names to the members of the menu. The compiler checks the member pointers but
// not the strings, so a changed or misspelt string still builds and simply stops matching whatever
// refers to the old name. Member and string have to be renamed together, including the ones with
// odd spelling such as LevelBegginerBtns.
void CarCarrierMenu::reflect(engine::Reflector<CarCarrierMenu>& r) {
  using M = CarCarrierMenu;
  // Several of these lists are used in pairs by the same index, so their order matters:
  // TrucksImg[i] is the thumbnail of Trucks[i], and LockAnimalBtns[i] covers LevelAnimalBtns[i].
  // Index 0 of Trucks is the free truck. TruckSelectionCounter and rightpos are working state as
  // well as fields, since TruckSelect() overwrites both.
  r.field("MainMenuPanel", &M::MainMenuPanel)
      .field("SettingPanel", &M::SettingPanel)
      .field("SelectModePanel", &M::SelectModePanel)
      .field("AnimalLevelSelectionPanel", &M::AnimalLevelSelectionPanel)
      .field("BeginnerSelectLevelPanel", &M::BeginnerSelectLevelPanel)
      .field("TruckSelectionPanel", &M::TruckSelectionPanel)
      .field("LoadingPanel", &M::LoadingPanel)
      .field("ModeLevelShowCounter", &M::ModeLevelShowCounter)
      .field("TruckSelectionCounter", &M::TruckSelectionCounter)
      .field("TruckSelectionCam", &M::TruckSelectionCam)
      .field("Trucks", &M::Trucks)
      .field("TrucksImg", &M::TrucksImg)
      .field("Selectedtruck", &M::Selectedtruck)
      .field("UnSelectedTruck", &M::UnSelectedTruck)
      .field("UnLockCar2", &M::UnLockCar2)
      .field("UnLockCar3", &M::UnLockCar3)
      .field("UnLockCar4", &M::UnLockCar4)
      .field("garageNextBtn", &M::garageNextBtn)
      .field("DriveBtn", &M::DriveBtn)
      .field("rightpos", &M::rightpos)
      .field("TruckPriceTexts", &M::TruckPriceTexts)
      .field("ScoreShowText", &M::ScoreShowText)
      .field("ScoreShow", &M::ScoreShow)
      .field("LevelBegginerBtns", &M::LevelBegginerBtns)
      .field("LockBegginerBtns", &M::LockBegginerBtns)
      .field("LevelParkBtns", &M::LevelParkBtns)
      .field("LockParkBtns", &M::LockParkBtns)
      .field("LevelForkliftBtns", &M::LevelForkliftBtns)
      .field("LockForkliftBtns", &M::LockForkliftBtns)
      .field("LevelAnimalBtns", &M::LevelAnimalBtns)
      .field("LockAnimalBtns", &M::LockAnimalBtns)
      .field("LockparkingMode", &M::LockparkingMode)
      .field("ForkliftModeLock", &M::ForkliftModeLock)
      .field("ParkingjamModeLock", &M::ParkingjamModeLock)
      .field("SteeringBtn", &M::SteeringBtn)
      .field("TiltBtn", &M::TiltBtn)
      .field("ButtonBtn", &M::ButtonBtn)
      .field("TouchBtnSprite", &M::TouchBtnSprite)
      .field("WhiteTouchBtnSprite", &M::WhiteTouchBtnSprite)
      .field("SteeringBtnSprite", &M::SteeringBtnSprite)
      .field("WhiteSteeringBtnSprite", &M::WhiteSteeringBtnSprite)
      .field("TiltBtnSprite", &M::TiltBtnSprite)
      .field("WhiteTiltBtnSprite", &M::WhiteTiltBtnSprite)
      .field("VibrationOffBtn", &M::VibrationOffBtn)
      .field("VibrationONBtn", &M::VibrationONBtn)
      .field("music", &M::music)
      .field("GraphicBtns", &M::GraphicBtns)
      .field("btn_click", &M::btn_click)
      .field("BackgroundMusic", &M::BackgroundMusic);

  // The handlers differ in signature: TruckSelect and the Load...Level(s) methods take a number,
  // while most click handlers take nothing. They also differ in how much they do. LoadStunt_Levels
  // stores its level and loads the scene at once, whereas LoadParkLevels only stores the level and
  // leaves the loading to SelectParkingTruck.
  r.method("Play_Click", &M::Play_Click)
      .method("BeginnerMode_Click", &M::BeginnerMode_Click)
      .method("ExtremeMode_Click", &M::ExtremeMode_Click)
      .method("BeginnerModeBack_Click", &M::BeginnerModeBack_Click)
      .method("ExtremeModeBack_Click", &M::ExtremeModeBack_Click)
      .method("Settings_Click", &M::Settings_Click)
      .method("OptionBack_Click", &M::OptionBack_Click)
      .method("LoadBeginnerLevels", &M::LoadBeginnerLevels)
      .method("LoadExtremeLevels", &M::LoadExtremeLevels)
      .method("AnimalModeClick", &M::AnimalModeClick)
      .method("LoadAnimalRescueLevel", &M::LoadAnimalRescueLevel)
      .method("LoadStunt_Levels", &M::LoadStunt_Levels)
      .method("LoadParkLevels", &M::LoadParkLevels)
      .method("SelectParkingTruck", &M::SelectParkingTruck)
      .method("SelectForkliftTruck", &M::SelectForkliftTruck)
      .method("LoadParkingJam", &M::LoadParkingJam)
      .method("SetTouchControls", &M::SetTouchControls)
      .method("SetSteeringControls", &M::SetSteeringControls)
      .method("SetTiltControls", &M::SetTiltControls)
      .method("GraphicsController", &M::GraphicsController)
      .method("Music_VolumeController", &M::Music_VolumeController)
      .method("Sound_VolumeController", &M::Sound_VolumeController)
      .method("VibrationBtn_Click", &M::VibrationBtn_Click)
      .method("SoundBtn_Click", &M::SoundBtn_Click)
      .method("PlayButton2Sound", &M::PlayButton2Sound)
      .method("MoreGames", &M::MoreGames)
      .method("RateUS", &M::RateUS)
      .method("showPrivacyClicked", &M::showPrivacyClicked)
      .method("Share_Click", &M::Share_Click)
      .method("ShowRewardAd", &M::ShowRewardAd)
      .method("RewardAfter_More_MoneyAd", &M::RewardAfter_More_MoneyAd)
      .method("TruckSelect", &M::TruckSelect)
      .method("NextTruck_Select", &M::NextTruck_Select)
      .method("PreviousTruck_Select", &M::PreviousTruck_Select)
      .method("TruckSelectBack_Click", &M::TruckSelectBack_Click)
      .method("LevelLoad_Click", &M::LevelLoad_Click)
      .method("UnLockCar2_Click", &M::UnLockCar2_Click)
      .method("UnLockCar3_Click", &M::UnLockCar3_Click)
      .method("UnLockCar4_Click", &M::UnLockCar4_Click)
      .method("Truck3_RewardAd", &M::Truck3_RewardAd)
      .method("Truck4_RewardAd", &M::Truck4_RewardAd)
      .method("Garage_Btn", &M::Garage_Btn)
      .method("ControllingGarageNextBtn_And_DriveBtn", &M::ControllingGarageNextBtn_And_DriveBtn)
      .method("loadlevelpanel", &M::loadlevelpanel);
  // make_integer_sequence yields 0 to kLastLevelHandler - 1, which the helper shifts to levels 1
  // to kLastLevelHandler. levelClick() returns without any effect for a number that no row of
  // kLevelHandlers covers, and those rows end at 34, so a larger constant needs a matching row
  // there.
  reflectLevelHandlers(r, std::make_integer_sequence<int, kLastLevelHandler>());
}

REGISTER_COMPONENT(CarCarrierMenu)
