/*
 * Runs the panels, settings and level flow of the rescue scene and gives other rescue code one
 * access point through Instance. A pause slows time and binds the matching resume to the resume
 * button; that resume restores the controls and the time scale. Settings and progress are read and
 * written through keys, which is also how NextClick hands the new level number to the reloaded
 * scene. A level ends in LevelComplete, directly or after the timed notification, or in
 * LevelFailed, and leaveScene does the loading for Next, Home and Restart.
 */
#include "game/animalrescue/UiManagerRescue.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdCalls.h"
#include "game/animalrescue/GameManagerRescue.h"
#include "game/animalrescue/UIFader.h"
#include "game/missions/MissionPlatform.h"
#include "game/missions/MissionRules.h"
#include "game/missions/PauseSettings.h"
#include "game/shell/Keys.h"
#include "game/shell/SoundManager.h"
#include "game/traffic/TraficSignManager.h"

// Set in awake and cleared in onDestroy, so users must test it for null outside the component's
// life.
UiManagerRescue* UiManagerRescue::Instance = nullptr;

namespace rescue {
namespace {
UIFader* fader() { return UiManagerRescue::Instance ? UiManagerRescue::Instance->fader.get() : nullptr; }
}  // namespace
void fadeIn() {
  if (UIFader* f = fader()) f->FadeInNow();
}
void fadeOut() {
  if (UIFader* f = fader()) f->FadeOutNow();
}
void fadeInOut() {
  if (UIFader* f = fader()) f->FadeInOutNow();
}
}  // namespace rescue

namespace {
void playUiClip(int n) {
  if (auto* s = game::SoundManager::Instance) s->PlayUiClipByID(n);
}
}  // namespace

void UiManagerRescue::awake() {
  Instance = this;
  // ui is filled before the adapter is published, because the Animals methods use ui without a
  // null test.
  animals_.ui = this;
  AnimalRescueUi::current = &animals_;
}

void UiManagerRescue::onDestroy() {
  // Each pointer is cleared only if it is still ours, so destroying an old interface after a new
  // one has awoken leaves the new one in place.
  if (Instance == this) Instance = nullptr;
  if (AnimalRescueUi::current == &animals_) AnimalRescueUi::current = nullptr;
}

void UiManagerRescue::start() { applyControlSelect(); }

// ---- control scheme, graphics, sound -------------------------------------------------

void UiManagerRescue::paintControlButtons(int scheme) {
  pausesettings::paintSchemeImages(scheme, {{ButtonBtn, TouchBtnSprite, WhiteTouchBtnSprite},
                                            {SteeringBtn, SteeringBtnSprite, WhiteSteeringBtnSprite},
                                            {TiltBtn, TiltBtnSprite, WhiteTiltBtnSprite}});
}

void UiManagerRescue::applyControlSelect() {
  // Applies the stored scheme without writing it back or clicking, unlike chooseControls.
  const int scheme = keys::ControlSelect.get();
  if (!pausesettings::knownScheme(scheme)) return;  // an unknown value changes nothing
  mission::setControlScheme(scheme);
  paintControlButtons(scheme);
}

// The three setters pass fixed scheme constants, so there is no knownScheme test here. The click
// needs the sound status on, a clip and an AudioSource on this same object; lacking one of them,
// the scheme still changes, silently.
void UiManagerRescue::chooseControls(int scheme) {
  paintControlButtons(scheme);
  keys::ControlSelect.set(scheme);
  mission::setControlScheme(scheme);
  if (keys::SoundStatus.get() == keys::TrueText && btn_click)
    if (auto* src = gameObject().getComponent<engine::AudioSource>()) src->PlayOneShot(btn_click);
}

void UiManagerRescue::SetTouchControls() { chooseControls(missionrules::kTouchScheme); }
void UiManagerRescue::SetSteeringControls() { chooseControls(missionrules::kSteeringScheme); }
void UiManagerRescue::SetTiltControls() { chooseControls(missionrules::kTiltScheme); }

void UiManagerRescue::colourGraphics(int value) { pausesettings::colourGraphicsButtons(GraphicBtns, value); }

void UiManagerRescue::GraphicsController(int value) {
  // Saved first and then read back, so applyGraphics works from the stored value rather than the
  // argument.
  keys::Graphic.set(value);
  pausesettings::applyGraphics(GraphicBtns, keys::Graphic.get());
}

void UiManagerRescue::SetGameGraphicsValues() { colourGraphics(keys::Graphic.get()); }

void UiManagerRescue::GettingValueOfSoundSlider() {
  if (music) music->setValue(keys::Sound.get());
}

void UiManagerRescue::Sound_VolumeController() {
  if (!music) return;
  // One slider value feeds three places: the saved key, the listener's volume and the music
  // button, which is shown at 0.3, say, and hidden at 0.
  const float v = music->value();
  keys::Sound.set(v);
  engine::AudioListener::setVolume(v);
  if (musicBtn) musicBtn->gameObject().setActive(v > 0);
}

void UiManagerRescue::ClickMusicButton() {
  GameManagerRescue* gm = GameManagerRescue::Instance;
  engine::AudioSource* bg = gm ? gm->bgMusic.get() : nullptr;
  if (!bg) return;
  // The source's own state picks the branch, so no separate flag can drift from what is heard. The
  // saved volume is not touched.
  if (bg->isPlaying()) {
    bg->Stop();
    if (musicBtn) musicBtn->sprite = muiscOn;
  } else {
    bg->Play();
    if (musicBtn) musicBtn->sprite = musicOff;
  }
}

// ---- pause and resume ----------------------------------------------------------------

void UiManagerRescue::setResume(Rig rig) {
  // Remembered even when there is no button, so resumeRig() still tells which pause came last.
  resumeRig_ = rig;
  if (!resumeBtn) return;
  // Without this, listeners would pile up: a shooting pause and a later crane pause would make one
  // press run both ShootingResume and CraneResume and show both sets of controls. Other code
  // listeners on this button are dropped too.
  resumeBtn->onClick.removeAllListeners();
  resumeBtn->onClick.addListener([this, rig] {
    if (rig == Rig::Shooting) ShootingResume();
    else if (rig == Rig::Drive) DriveResume();
    else if (rig == Rig::Crane) CraneResume();
  });
}

void UiManagerRescue::pause(engine::GameObject* controls) {
  // A null controls is allowed; the pause then works without hiding a rig's controls.
  engine::Time::setTimeScale(kPauseTimeScale);
  if (controls) controls->setActive(false);
  engine::setActiveIf(pausePanel, true);
  game::ads::showBottomLeftLargeBanner();
}

void UiManagerRescue::ShootingPause() {
  setResume(Rig::Shooting);
  pause(shootingControls.get());
}

void UiManagerRescue::DrivePaused() {
  // The saved scheme is applied again so that the controls and the painted buttons agree with the
  // key when the panel opens.
  applyControlSelect();
  setResume(Rig::Drive);
  pause(driveCanvas.get());
}

void UiManagerRescue::CranePaused() {
  setResume(Rig::Crane);
  pause(craneCanvas.get());
}

void UiManagerRescue::resume(engine::GameObject* controls) {
  // Must get the same object that pause hid, or those controls stay hidden. The panel, the
  // controls and the time scale are restored before the interstitial is asked for.
  engine::setActiveIf(pausePanel, false);
  if (controls) controls->setActive(true);
  engine::Time::setTimeScale(1);
  game::ads::hideLargeBanner();
  game::ads::showInterstitial();
}

void UiManagerRescue::ShootingResume() { resume(shootingControls.get()); }
void UiManagerRescue::DriveResume() { resume(driveCanvas.get()); }
void UiManagerRescue::CraneResume() { resume(craneCanvas.get()); }

// ---- messages ------------------------------------------------------------------------

void UiManagerRescue::ShowInstructionPanel(std::string text) {
  if (InstructionText) InstructionText->text = text;
  engine::setActiveIf(instructionPanel, true);
  playUiClip(kInstructionClip);
}

void UiManagerRescue::ShowMsg(std::string text) {
  // A message that comes while another is showing replaces the text but not the timer: one sent
  // 1.5 s after the first is visible for about 0.5 s.
  if (msgText) msgText->text = text;
  engine::setActiveIf(msgPanel, true);
  if (messageShowing_) return;  // the first message's 2 s still run
  messageShowing_ = true;
  startRoutine(message());
}

engine::Routine UiManagerRescue::message() {
  co_await engine::wait(kMessageSeconds);
  engine::setActiveIf(msgPanel, false);
  // Cleared together with hiding the panel, so the next ShowMsg starts a full wait of its own.
  messageShowing_ = false;
}

void UiManagerRescue::ShowCompleteNotification() {
  // Only shows the notice and starts the wait; the unlocking and the complete panel come from
  // LevelComplete afterwards.
  engine::setActiveIf(CompleteNotification, true);
  startRoutine(completeAfterNotification());
}

engine::Routine UiManagerRescue::completeAfterNotification() {
  co_await engine::wait(kNotificationSeconds);
  LevelComplete();
}

// ---- end of a level --------------------------------------------------------------------

void UiManagerRescue::LevelComplete() {
  engine::setActiveIf(completePanel, true);
  game::ads::showBottomLeftLargeBanner();
  // With 3 unlocked, finishing level 3 stores 4, replaying level 2 changes nothing, and 7 stays 7.
  // A second call for level 3 compares 4 with 3 and does not raise the key again.
  const int unlocked = keys::UnlockAnimalLevels.get();
  if (unlocked <= kLastLevel - 1 && unlocked == keys::SelectedLevel.get()) keys::UnlockAnimalLevels.set(unlocked + 1);
  playUiClip(kCompleteClip);
}

void UiManagerRescue::LevelFailed() {
  engine::setActiveIf(failPanel, true);
  game::ads::showBottomLeftLargeBanner();
}

void UiManagerRescue::leaveScene(bool home) {
  // The loading panel comes up before the ad calls and the asynchronous load, so it already covers
  // the time in which the old scene is still active.
  engine::setActiveIf(loadingPanel, true);
  game::ads::hideLargeBanner();
  game::ads::showInterstitial();
  auto& scenes = engine::SceneManager::get();
  if (home) {
    scenes.loadSceneAsync("MenuLiveFinal");
    return;
  }
  if (const engine::Scene* s = scenes.activeScene()) scenes.loadSceneAsync(s->name);
}

void UiManagerRescue::NextClick() {
  const int level = keys::SelectedLevel.get();
  // Level 3 leads to 4 and 6 to 7, while 7, a larger or a negative value goes to 0. The key is
  // written before leaveScene so the reloaded scene can read the new number.
  keys::SelectedLevel.set(level >= 0 && level < kLastLevel ? level + 1 : 0);
  leaveScene(false);
}

void UiManagerRescue::HomeClick() {
  // Undoes the 0.0001 time scale that a pause leaves behind before the menu is loaded.
  engine::Time::setTimeScale(1);
  leaveScene(true);
}

void UiManagerRescue::RestartClick() {
  engine::Time::setTimeScale(1);
  leaveScene(false);
}

void UiManagerRescue::reflect(engine::Reflector<UiManagerRescue>& r) {
  using T = UiManagerRescue;
  r.field("fader", &T::fader)
      .field("skippTimeLineButton", &T::skippTimeLineButton)
      .field("shootingControls", &T::shootingControls)
      .field("fireBtn", &T::fireBtn)
      .field("zoomBtn", &T::zoomBtn)
      .field("zoomSlider", &T::zoomSlider)
      .field("touchTrackPad", &T::touchTrackPad)
      .field("zoomhandIndicator", &T::zoomhandIndicator)
      .field("zoomMsg", &T::zoomMsg)
      .field("sliderhandIndicator", &T::sliderhandIndicator)
      .field("sliderMsg", &T::sliderMsg)
      .field("dragMsg", &T::dragMsg)
      .field("shootMsg", &T::shootMsg)
      .field("ShootIndicator", &T::ShootIndicator)
      .field("craneCanvas", &T::craneCanvas)
      .field("driveCanvas", &T::driveCanvas)
      .field("animalHealth", &T::animalHealth)
      .field("pausePanel", &T::pausePanel)
      .field("completePanel", &T::completePanel)
      .field("failPanel", &T::failPanel)
      .field("loadingPanel", &T::loadingPanel)
      .field("resumeBtn", &T::resumeBtn)
      .field("musicBtn", &T::musicBtn)
      .field("muiscOn", &T::muiscOn)
      .field("musicOff", &T::musicOff)
      .field("instructionPanel", &T::instructionPanel)
      .field("instruction_Action_Btn", &T::instruction_Action_Btn)
      .field("InstructionText", &T::InstructionText)
      .field("msgPanel", &T::msgPanel)
      .field("msgText", &T::msgText)
      .field("CompleteNotification", &T::CompleteNotification)
      .field("signPanel", &T::signPanel)
      .field("signManager", &T::signManager)
      .field("cageOpenContainer", &T::cageOpenContainer)
      .field("cageDoorOpenBtn", &T::cageDoorOpenBtn)
      .field("SteeringBtn", &T::SteeringBtn)
      .field("TiltBtn", &T::TiltBtn)
      .field("ButtonBtn", &T::ButtonBtn)
      .field("music", &T::music)
      .field("GraphicBtns", &T::GraphicBtns)
      .field("WhiteTouchBtnSprite", &T::WhiteTouchBtnSprite)
      .field("WhiteSteeringBtnSprite", &T::WhiteSteeringBtnSprite)
      .field("WhiteTiltBtnSprite", &T::WhiteTiltBtnSprite)
      .field("TouchBtnSprite", &T::TouchBtnSprite)
      .field("SteeringBtnSprite", &T::SteeringBtnSprite)
      .field("TiltBtnSprite", &T::TiltBtnSprite)
      .field("btn_click", &T::btn_click)
      .field("craneUI", &T::craneUI)
      .method("ShootingPause", &T::ShootingPause)
      .method("DrivePaused", &T::DrivePaused)
      .method("CranePaused", &T::CranePaused)
      .method("ShootingResume", &T::ShootingResume)
      .method("DriveResume", &T::DriveResume)
      .method("CraneResume", &T::CraneResume)
      .method("ShowInstructionPanel", &T::ShowInstructionPanel)
      .method("ShowMsg", &T::ShowMsg)
      .method("ShowCompleteNotification", &T::ShowCompleteNotification)
      .method("LevelComplete", &T::LevelComplete)
      .method("LevelFailed", &T::LevelFailed)
      .method("NextClick", &T::NextClick)
      .method("HomeClick", &T::HomeClick)
      .method("RestartClick", &T::RestartClick)
      .method("GettingValueOfSoundSlider", &T::GettingValueOfSoundSlider)
      .method("Sound_VolumeController", &T::Sound_VolumeController)
      .method("SetGameGraphicsValues", &T::SetGameGraphicsValues)
      .method("GraphicsController", &T::GraphicsController)
      .method("SetTouchControls", &T::SetTouchControls)
      .method("SetSteeringControls", &T::SetSteeringControls)
      .method("SetTiltControls", &T::SetTiltControls)
      .method("ClickMusicButton", &T::ClickMusicButton);
}
REGISTER_COMPONENT(UiManagerRescue)

engine::Image* UiManagerRescue::Animals::animalHealth() { return ui->animalHealth.get(); }
