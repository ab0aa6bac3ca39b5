#pragma once
// The rescue scene's interface: the fader, the three rigs' on-screen
// controls, the hints of the shooting tutorial, the health bar, the pause,
// complete, fail and loading panels, instructions and short messages, the
// road signs, the cage-door button, and the settings of the pause panel
// (volume, music, graphics, control scheme).
//
// Pausing sets the time scale to 0.0001, not 0, so fades and hints keep their
// last frame; each rig has its own pause, and the resume button carries the
// resume of the last pause only. Pauses and the end panels show the
// bottom-left large banner; resumes, Next, Home and Restart hide it and ask
// for an interstitial (a missing or failing ads manager never stops them).
//
// Level complete raises "UnlockAnimalLevels" by one when the level played is
// the highest unlocked one, never past 7.
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/animals/AnimalRescueLink.h"
#include "game/machinery/CraneRescueLink.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class AudioSource;
template <class T>
class Reflector;
}  // namespace engine

class UIFader;
class TraficSignManager;

// The scripts' fades on the rescue interface's fader (none without one).
namespace rescue {
void fadeIn();
void fadeOut();
void fadeInOut();
}  // namespace rescue

class UiManagerRescue : public engine::Component {
 public:
  static constexpr float kPauseTimeScale = 0.0001f;
  static constexpr float kMessageSeconds = 2;
  static constexpr float kNotificationSeconds = 2;
  static constexpr int kLastLevel = 7;
  static constexpr int kInstructionClip = 7;  // UI clip numbers of the sound manager
  static constexpr int kCompleteClip = 10;

  engine::Ref<UIFader> fader;
  engine::Ref<engine::Button> skippTimeLineButton;
  engine::Ref<engine::GameObject> shootingControls;
  engine::Ref<engine::Button> fireBtn;
  engine::Ref<engine::Button> zoomBtn;
  engine::Ref<engine::Slider> zoomSlider;
  engine::Ref<engine::GameObject> touchTrackPad;
  engine::Ref<engine::GameObject> zoomhandIndicator, zoomMsg, sliderhandIndicator, sliderMsg, dragMsg, shootMsg,
      ShootIndicator;
  engine::Ref<engine::GameObject> craneCanvas, driveCanvas;
  engine::Ref<engine::Image> animalHealth;
  engine::Ref<engine::GameObject> pausePanel, completePanel, failPanel, loadingPanel;
  engine::Ref<engine::Button> resumeBtn;
  engine::Ref<engine::Image> musicBtn;
  std::string muiscOn, musicOff;
  engine::Ref<engine::GameObject> instructionPanel;
  engine::Ref<engine::Button> instruction_Action_Btn;
  engine::Ref<engine::Text> InstructionText;
  engine::Ref<engine::GameObject> msgPanel;
  engine::Ref<engine::Text> msgText;
  engine::Ref<engine::GameObject> CompleteNotification;
  engine::Ref<engine::GameObject> signPanel;
  engine::Ref<TraficSignManager> signManager;
  engine::Ref<engine::GameObject> cageOpenContainer;
  engine::Ref<engine::Button> cageDoorOpenBtn;
  engine::Ref<engine::Image> SteeringBtn, TiltBtn, ButtonBtn;
  engine::Ref<engine::Slider> music;
  std::vector<engine::Ref<engine::Image>> GraphicBtns;
  std::string WhiteTouchBtnSprite, WhiteSteeringBtnSprite, WhiteTiltBtnSprite, TouchBtnSprite, SteeringBtnSprite,
      TiltBtnSprite;
  engine::AudioClipPtr btn_click;
  CraneUI craneUI;

  static UiManagerRescue* Instance;

  void ShootingPause();
  void DrivePaused();
  void CranePaused();
  void ShootingResume();
  void DriveResume();
  void CraneResume();
  void ShowInstructionPanel(std::string text);
  void ShowMsg(std::string text);
  void ShowCompleteNotification();
  void LevelComplete();
  void LevelFailed();
  void NextClick();
  void HomeClick();
  void RestartClick();
  void GettingValueOfSoundSlider();
  void Sound_VolumeController();
  void SetGameGraphicsValues();
  void GraphicsController(int value);
  void SetTouchControls();
  void SetSteeringControls();
  void SetTiltControls();
  void ClickMusicButton();

  // Ours: the resume the resume button runs now (what the last pause set).
  enum class Rig { None, Shooting, Drive, Crane };
  Rig resumeRig() const { return resumeRig_; }

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<UiManagerRescue>& r);

 private:
  void applyControlSelect();
  void paintControlButtons(int scheme);
  void colourGraphics(int value);
  void setResume(Rig rig);
  void resume(engine::GameObject* controls);
  void pause(engine::GameObject* controls);
  void chooseControls(int scheme);
  void leaveScene(bool home);
  engine::Routine message();
  engine::Routine completeAfterNotification();
  // What the animals reach of the interface (AnimalRescueLink.h).
  struct Animals : AnimalRescueUi {
    UiManagerRescue* ui = nullptr;
    void ShowMsg(const std::string& text) override { ui->ShowMsg(text); }
    void ShowCompleteNotification() override { ui->ShowCompleteNotification(); }
    engine::Image* animalHealth() override;
  };
  Animals animals_;
  Rig resumeRig_ = Rig::None;
  bool messageShowing_ = false;
};
