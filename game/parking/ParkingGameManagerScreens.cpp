// The parking and forklift mode manager's screens: pause, resume, restart,
// next and home, the pause panel's settings, the objective and forklift
// hints, and the mode's analytics events.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceFacts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdCalls.h"
#include "game/missions/MissionRules.h"
#include "game/parking/LevelData.h"
#include "game/parking/ParkingGameManager.h"
#include "game/shell/CustomAnalytics.h"
#include "game/shell/Keys.h"

using engine::Time;

using missionrules::kMenuPosition;
using missionrules::kSteeringScheme;
using missionrules::kTiltScheme;
using missionrules::kTouchScheme;

// ---- analytics ------------------------------------------------------------------

void ParkingGameManager::sendEvents(const std::string& suffix, int level) const {
  // Takes the level as an argument instead of using currentLevel(), so that an event can name a
  // level chosen by the caller. An index outside the list sends nothing.
  const LevelData* record =
      level >= 0 && level < static_cast<int>(LevelScript.size()) ? LevelScript[level].get() : nullptr;
  if (!record) return;
  const std::string n = std::to_string(level);
  // Level 3 of the forklift mode starting gives "forklift3_start". A record with both flags sends
  // both events.
  if (record->ForkliftMode) game::CustomAnalytics::eventMessage("forklift" + n + suffix);
  if (record->Unlocklevels) game::CustomAnalytics::eventMessage("parking" + n + suffix);
}

// ---- the screen buttons ------------------------------------------------------------

void ParkingGameManager::adsAtScreenChange() {
  // The banner goes first, so it does not stay up with the full-screen ad.
  game::ads::hideLargeBanner();
  game::ads::showInterstitial();  // guarded: a failure is logged and the button goes on
}

void ParkingGameManager::reloadScene() {
  auto& scenes = engine::SceneManager::get();
  const int here = scenes.activeBuildIndex();
  // A negative index means the scene has no place in the build list, so it is loaded by name. With
  // no active scene nothing happens.
  if (here >= 0) scenes.loadScene(here);
  else if (auto* s = scenes.activeScene()) scenes.loadScene(s->name);
}

void ParkingGameManager::PauseBtn() {
  // No pause over the end screens (their Esc is the way to the menu).
  if (won_ || failed_) return;
  Time::setTimeScale(0);
  setActiveIf(PausePanel, true);
  setActiveIf(BackgroundMusic, false);
  sendEvents("_pause");
  // Repaints the control buttons from the stored setting each time the panel opens.
  applyControlScheme();
}

void ParkingGameManager::ResumeBtn() {
  // The ad is asked for while the time scale is still 0; the game moves again only after that
  // call.
  adsAtScreenChange();
  setActiveIf(BackgroundMusic, true);
  Time::setTimeScale(1);
  setActiveIf(PausePanel, false);
  sendEvents("_resume");
}

void ParkingGameManager::RestartBtn() {
  adsAtScreenChange();
  setActiveIf(BackgroundMusic, true);
  // A restart from the pause panel arrives with the time scale at 0.
  Time::setTimeScale(1);
  // Put up before the reload is requested, so the panel covers the change of scene.
  setActiveIf(LoadingPanel, true);
  reloadScene();
  setActiveIf(MissionCompletePanel, false);
  setActiveIf(missionFail_Panel, false);
  setActiveIf(PausePanel, false);
  sendEvents("_restart");
}

void ParkingGameManager::NextLevelBtn() {
  setActiveIf(LoadingPanel, true);
  adsAtScreenChange();
  Time::setTimeScale(1);
  // The closing event must name the level being left, not the one about to start: leaving parking
  // level 4 stores 5 and sends "parking4_next".
  const int played = Current_Level;
  if (isLastLevel()) {
    // The last level has no next one (its button is put away); the menu.
    setActiveIf(NextBtn, false);
    engine::SceneManager::get().loadSceneAsync(kMenuPosition);
  } else {
    // Must be stored before the reload, because setUpLevel reads its level from this key. The last
    // level took the other branch, so played + 1 is always a valid index.
    keys::CurrentLevel.set(played + 1);
    reloadScene();
  }
  sendEvents("_next", played);
}

void ParkingGameManager::HomeBtn() {
  adsAtScreenChange();
  // Undoes a pause, so the menu does not open with time standing still.
  Time::setTimeScale(1);
  setActiveIf(LoadingPanel, true);
  engine::SceneManager::get().loadSceneAsync(kMenuPosition);
}

// ---- settings of the pause panel ---------------------------------------------------

void ParkingGameManager::applyControlScheme() {
  const int scheme = keys::ControlSelect.get();
  // A stored value outside the known schemes leaves the controls and buttons as they are. The test
  // relies on touch being the lowest value and tilt the highest, and it guards the cast below.
  if (scheme < kTouchScheme || scheme > kTiltScheme) return;
  engine::VehicleController::setControlScheme(static_cast<engine::ControlScheme>(scheme));
  auto paint = [](const engine::Ref<engine::Image>& img, const std::string& sprite) {
    if (img) img->sprite = sprite;
  };
  // One button gets its normal sprite and the other two their white ones, so exactly one scheme
  // looks chosen.
  paint(ButtonBtn, scheme == kTouchScheme ? TouchBtnSprite : WhiteTouchBtnSprite);
  paint(SteeringBtn, scheme == kSteeringScheme ? SteeringBtnSprite : WhiteSteeringBtnSprite);
  paint(TiltBtn, scheme == kTiltScheme ? TiltBtnSprite : WhiteTiltBtnSprite);
  setActiveIf(LeftBtn, scheme == kTouchScheme);
  setActiveIf(RightBtn, scheme == kTouchScheme);
}

void ParkingGameManager::setControlScheme(int scheme) {
  // Stored first, because applyControlScheme reads the scheme back from this key.
  keys::ControlSelect.set(scheme);
  applyControlScheme();
}

void ParkingGameManager::SetTouchControls() { setControlScheme(kTouchScheme); }
void ParkingGameManager::SetSteeringControls() { setControlScheme(kSteeringScheme); }
void ParkingGameManager::SetTiltControls() { setControlScheme(kTiltScheme); }

void ParkingGameManager::GraphicsController(int value) {
  // Button 0 gives quality level 3, button 1 level 1 and button 2 level 0; level 2 is not offered.
  // The range test below keeps other values from indexing the table.
  static constexpr int kQualityLevelFor[] = {3, 1, 0};  // high, medium, low
  keys::Graphic.set(value);
  if (value >= 0 && value <= 2) {
    engine::Quality::setLevel(kQualityLevelFor[value]);
    engine::DeviceFacts::setQualityLevel(kQualityLevelFor[value]);
  }
  colourGraphicsButtons(value);
}

void ParkingGameManager::colourGraphicsButtons(int selected) {
  // An unknown choice leaves the colours alone instead of painting every button black.
  if (selected < 0 || selected > 2) return;
  for (int i = 0; i < static_cast<int>(GraphicBtns.size()); ++i)
    if (GraphicBtns[i]) GraphicBtns[i]->color = i == selected ? engine::Color::white() : engine::Color::black();
}

void ParkingGameManager::Sound_VolumeController() {
  if (!music) return;
  // Stores the value for the next start, which puts it back on the slider, and applies it at once
  // to the listener and so to the overall volume.
  keys::Sound.set(music->value());
  engine::AudioListener::setVolume(music->value());
}

// ---- objective, fork camera and hints ----------------------------------------------

void ParkingGameManager::ShowMsgPanel() { setActiveIf(ObjMsgPanel, true); }
void ParkingGameManager::HideMsgPanel() { setActiveIf(ObjMsgPanel, false); }
// Only schedules the hiding, 2 s ahead; ShowMsgPanel has to be called as well, as start does.
void ParkingGameManager::InvokeMsgpanel() { invoke("HideMsgPanel", 2); }

void ParkingGameManager::ForkViewCam() { setActiveIf(ForkCamera, true); }
void ParkingGameManager::ForkViewCamoff() { setActiveIf(ForkCamera, false); }
// Does not switch the camera on; it only ends a view opened by ForkViewCam, 3 s after this call.
void ParkingGameManager::ForkCamInvoke() { invoke("ForkViewCamoff", 3); }

void ParkingGameManager::ColliderBoxhide() { setActiveIf(ColliderBox, false); }

void ParkingGameManager::ForkJoystickTrue() {
  setActiveIf(ForkControlBtn, true);
  setActiveIf(FingerUp, true);
  // Only the finger hint goes after 4 s; the fork control button stays.
  invoke("FingerAnimOff", 4);
}
void ParkingGameManager::FingerAnimOff() { setActiveIf(FingerUp, false); }

void ParkingGameManager::FingerdownAnim() {
  setActiveIf(FingerDown, true);
  // Hides the downward hint after 3 s, apart from the upward hint's own timer.
  invoke("FingerdownAnimoff", 3);
}
void ParkingGameManager::FingerdownAnimoff() { setActiveIf(FingerDown, false); }
