// The rescue mode on small scenes built in code: the level the manager
// switches on (and what it does with a bad stored level), completion and
// its unlock rule, Next, pause and resume per rig, messages, the fader, the
// sleep sequence, the shooting tutorial, cutscene skips, the transport
// phase's arrival and cages, and the additive loader.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/Rifle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/animalrescue/AnimStepper.h"
#include "game/animalrescue/AnimalGameManager.h"
#include "game/animalrescue/GameManagerRescue.h"
#include "game/animalrescue/RescueLevel.h"
#include "game/animalrescue/TimeLineManager.h"
#include "game/animalrescue/TransportLevel.h"
#include "game/animalrescue/UIFader.h"
#include "game/animalrescue/UiManagerRescue.h"
#include "game/machinery/LineRendererArrow.h"
#include "game/machinery/MobileCraneController.h"
#include "game/shell/Keys.h"

#include "engine/core/Compiler.h"

// Small scenes are built in code, mostly on RescueRig, and driven by direct calls, button events
// and stepped time; results are read from active flags, stored keys, listener counts and the log.
// Objects are made switched off, given their components and references, and only then switched on,
// so a component wakes with its fields set. Settings persist between rigs, so the rescue tests
// reset them and store their values before building one. Delays are checked just before and just
// after they end. The macro here and its partner at the end enclose all this code and belong
// together.
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

using namespace engine;

namespace {

// Made inactive so that components added next don't wake until the caller has filled in their
// fields and switched the object on.
GameObject* off(Runtime& rt, const std::string& name, Transform* parent = nullptr) {
  GameObject* o = rt.createObject(name, parent);
  o->setActive(false);
  return o;
}

// A rescue scene in code: the manager with eight level objects, the
// interface with its panels, a fader, a rifle rig and a crane rig.
struct RescueRig {
  // Owns the objects behind the raw pointers below, which are valid as long as the rig lives.
  // Declared first, it exists before the constructor body creates anything.
  Runtime rt;
  GameManagerRescue* gm = nullptr;
  UiManagerRescue* ui = nullptr;
  UIFader* fader = nullptr;
  std::vector<GameObject*> levels;
  GameObject *shooting, *crane, *drive, *pause, *complete, *msg, *rifleRig;
  Button* resume = nullptr;
  Text* msgText = nullptr;

  RescueRig() {
    GameObject* u = off(rt, "UI");
    ui = u->addComponent<UiManagerRescue>();
    fader = u->addComponent<UIFader>();
    GameObject* img = rt.createObject("Fade", &u->transform());
    auto* image = img->addComponent<Image>();
    // Clear and disabled is the fader's resting state, and the fade tests expect to find it so
    // again at the end.
    image->color = {0, 0, 0, 0};
    image->setEnabled(false);
    fader->img = image;
    ui->fader = fader;
    // The one control set that starts switched on: the rig begins in the shooting phase, and the
    // crane and drive canvases start off.
    shooting = rt.createObject("ShootingControls", &u->transform());
    crane = off(rt, "CraneCanvas", &u->transform());
    drive = off(rt, "DriveCanvas", &u->transform());
    pause = off(rt, "Pause", &u->transform());
    complete = off(rt, "Complete", &u->transform());
    msg = off(rt, "Msg", &u->transform());
    msgText = rt.createObject("MsgText", &u->transform())->addComponent<Text>();
    resume = rt.createObject("Resume", &u->transform())->addComponent<Button>();
    ui->shootingControls = shooting;
    ui->craneCanvas = crane;
    ui->driveCanvas = drive;
    ui->pausePanel = pause;
    ui->completePanel = complete;
    ui->msgPanel = msg;
    ui->msgText = msgText;
    ui->resumeBtn = resume;

    GameObject* m = off(rt, "Manager");
    gm = m->addComponent<GameManagerRescue>();
    // Eight levels give the indices 0 to 7. They start off, so a level found on later was switched
    // on by the manager.
    for (int i = 0; i < 8; ++i) {
      levels.push_back(off(rt, "Level" + std::to_string(i)));
      gm->Levels.emplace_back(levels.back());
    }
    rifleRig = off(rt, "Rifle");
    gm->fpsInputController = rifleRig->addComponent<RifleRig>();
    gm->shootingControl = rifleRig;
    // The interface is switched on before the manager, with the references between its parts
    // already in place.
    u->setActive(true);
    m->setActive(true);
  }
};

// Gives the index of the single active level, -1 for none and -2 for several. With levels 2 and 5
// on, found goes from -1 to 2 and then to -2, so comparing with an index also proves that no other
// level is on.
int activeLevel(const RescueRig& r) {
  int found = -1;
  for (int i = 0; i < 8; ++i)
    if (r.levels[i]->activeSelf()) found = found == -1 ? i : -2;
  return found;
}

}  // namespace

TEST(GameManagerRescue, SwitchesOnTheStoredLevelAndABadOnePlaysTheFirstWithALogLine) {
  struct Case {
    const char* what;
    void (*store)();
    int expected;
    bool logged;
  };
  // Valid indices are 0 to 7. A key that was never stored plays level 0 silently, while an index
  // out of range or a value of another type plays level 0 with a log line. The float 2.5 is not
  // cut down to level 2.
  const Case cases[] = {
      {"level 5", [] { keys::SelectedLevel.set(5); }, 5, false},
      {"never stored", [] {}, 0, false},
      {"past the last", [] { keys::SelectedLevel.set(9); }, 0, true},
      {"negative", [] { keys::SelectedLevel.set(-1); }, 0, true},
      {"a float", [] { Prefs::setFloat(keys::SelectedLevel.name, 2.5f); }, 0, true},
      {"a string", [] { Prefs::setString(keys::SelectedLevel.name, "three"); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::reset();
    // Stored before the rig is built, because the manager picks its level while starting.
    c.store();
    Log::clear();
    RescueRig r;
    r.rt.runFrames(2);
    EXPECT_EQ(activeLevel(r), c.expected);
    EXPECT_EQ(r.gm->playingLevel(), c.expected);
    EXPECT_EQ(Log::contains("playing the first level"), c.logged);
    // Holds the level really played: after a stored 9 it is 0, not 9.
    EXPECT_EQ(keys::AnimalLvlNu.get(), c.expected);
  }
}

TEST(UiManagerRescue, CompletingUnlocksTheNextLevelOnlyFromTheHighestAndNeverPastSeven) {
  struct Case {
    int unlocked, played, expected;
  };
  // Playing the highest level unlocks one more (3 gives 4), replaying a lower one changes nothing
  // (4 stays with 2 played), and 7 is the ceiling because it is the last index.
  for (const Case& c : {Case{3, 3, 4}, Case{4, 2, 4}, Case{7, 7, 7}, Case{6, 6, 7}, Case{0, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.unlocked) + "/" + std::to_string(c.played));
    Prefs::reset();
    keys::UnlockAnimalLevels.set(c.unlocked);
    keys::SelectedLevel.set(c.played);
    RescueRig r;
    r.rt.runFrames(1);
    r.ui->ShowCompleteNotification();
    // The panel is due 2 s after the call, so it is looked for at 1.9 s and again at 2.1 s.
    r.rt.runFor(1.9);
    EXPECT_FALSE(r.complete->activeSelf());
    r.rt.runFor(0.2);
    EXPECT_TRUE(r.complete->activeSelf());
    EXPECT_EQ(keys::UnlockAnimalLevels.get(), c.expected);
  }
}

TEST(UiManagerRescue, NextStoresTheFollowingLevelAndWrapsFromTheLastToTheFirst) {
  // The 12 shows that this isn't plain wrapping: (12 + 1) modulo 8 would give 5, but any index
  // from the last level up leads back to 0.
  for (auto [from, to] : {std::pair{3, 4}, std::pair{7, 0}, std::pair{12, 0}}) {
    Prefs::reset();
    keys::SelectedLevel.set(from);
    RescueRig r;
    r.ui->NextClick();
    EXPECT_EQ(keys::SelectedLevel.get(), to);
  }
}

TEST(UiManagerRescue, EachPauseHidesItsRigAndTheResumeButtonResumesOnlyTheLastOne) {
  Prefs::reset();
  RescueRig r;
  r.rt.runFrames(1);
  r.ui->ShootingPause();
  EXPECT_FLOAT_EQ(Time::timeScale(), UiManagerRescue::kPauseTimeScale);
  EXPECT_FALSE(r.shooting->activeSelf());
  EXPECT_TRUE(r.pause->activeSelf());
  r.resume->onClick.invoke();
  EXPECT_TRUE(r.shooting->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // The same button now has to resume another rig. If the listener from the shooting pause were
  // still on it, the click below would switch the shooting controls on as well.
  r.shooting->setActive(false);  // the crane phase
  r.crane->setActive(true);
  r.ui->CranePaused();
  EXPECT_FALSE(r.crane->activeSelf());
  r.resume->onClick.invoke();
  EXPECT_TRUE(r.crane->activeSelf());
  EXPECT_FALSE(r.shooting->activeSelf());
  EXPECT_FALSE(r.pause->activeSelf());
}

TEST(UiManagerRescue, ASecondMessageReplacesTheTextAndThePanelClosesTwoSecondsAfterTheFirst) {
  Prefs::reset();
  RescueRig r;
  r.rt.runFrames(1);
  r.ui->ShowMsg("first");
  r.rt.runFor(1.0);
  r.ui->ShowMsg("second");
  EXPECT_EQ(r.msgText->text, "second");
  // 1.95 s after the first message and 0.95 s after the second. The panel closes at 2 s, so the
  // second message replaces the text without restarting the timer.
  r.rt.runFor(0.95);
  EXPECT_TRUE(r.msg->activeSelf());
  r.rt.runFor(0.1);
  EXPECT_FALSE(r.msg->activeSelf());
}

TEST(UIFader, FadeOutAndInRaisesOnCompleteInTheDarkAndEndsClearAndOff) {
  Prefs::reset();
  RescueRig r;
  r.rt.runFrames(1);
  int raised = 0;
  float alphaAtRaise = -1;
  // The alpha is captured inside the listener because it falls again right after the event. The -1
  // can't be mistaken for a real alpha.
  r.fader->OnComplete.addListener([&] {
    ++raised;
    alphaAtRaise = r.fader->alpha();
  });
  r.fader->FadeInOutNow();
  r.rt.runFor(0.5);
  EXPECT_EQ(raised, 0);
  EXPECT_GT(r.fader->alpha(), 0.3f);
  // Now 1.1 s in: the screen went dark at about 1 s and the event fired there. After another 2.2 s
  // it has cleared, with no second event.
  r.rt.runFor(0.6);
  EXPECT_EQ(raised, 1);
  EXPECT_FLOAT_EQ(alphaAtRaise, 1);
  r.rt.runFor(2.2);
  EXPECT_FLOAT_EQ(r.fader->alpha(), 0);
  EXPECT_FALSE(r.fader->img->enabled());
  EXPECT_EQ(raised, 1);
}

TEST(RescueLevel, TheSleepSequenceFadesOnlyWhenItsEventIsBound) {
  Prefs::reset();
  RescueRig r;
  GameObject* l = r.levels[0];
  // Added to level 0, the one played when nothing is stored, and before the first frames, so that
  // it is on the level the manager takes as current.
  auto* level = l->addComponent<RescueLevel>();
  r.rt.runFrames(2);
  ASSERT_EQ(r.gm->currentRescueLevel.get(), level);
  // With no listener there is nothing to hide behind a dark screen, so the fader stays off.
  level->CallOnSleepEvent();
  r.rt.runFor(0.5);
  EXPECT_FALSE(r.fader->img->enabled());

  int raised = 0;
  level->onAnimalSleep.addListener([&] { ++raised; });
  level->CallOnSleepEvent();
  // The fade is under way at 0.5 s, the event has come by 0.8 s and the image is off again by 1.8
  // s. Work bound to the event thus happens while the screen is covered.
  r.rt.runFor(0.5);
  EXPECT_TRUE(r.fader->img->enabled());
  EXPECT_EQ(raised, 0);
  r.rt.runFor(0.3);
  EXPECT_EQ(raised, 1);
  r.rt.runFor(1.0);
  EXPECT_FALSE(r.fader->img->enabled());
}

TEST(RescueLevel, TheShootingTutorialRunsOnceFromZoomToSliderToTheFirstShot) {
  Prefs::reset();
  RescueRig r;
  auto* level = r.levels[0]->addComponent<RescueLevel>();
  GameObject* zoomMsg = off(r.rt, "ZoomMsg");
  GameObject* sliderMsg = off(r.rt, "SliderMsg");
  GameObject* shootMsg = off(r.rt, "ShootMsg");
  auto* slider = r.rt.createObject("Slider")->addComponent<Slider>();
  // The rig leaves these references unset, so they are filled in before the tutorial is armed.
  r.ui->zoomMsg = zoomMsg;
  r.ui->sliderMsg = sliderMsg;
  r.ui->shootMsg = shootMsg;
  r.ui->zoomSlider = slider;
  r.rt.runFrames(2);
  RifleRig* rifle = r.gm->fpsInputController.get();

  level->AssignzoomTutorialtoZoomEvent();
  // Stored on arming and not on finishing, so a tutorial broken off halfway doesn't come back.
  EXPECT_EQ(keys::ShootTutorial.get(), 1);  // stored at once
  EXPECT_TRUE(zoomMsg->activeSelf());
  rifle->onZoom.invoke();
  EXPECT_FALSE(zoomMsg->activeSelf());
  EXPECT_TRUE(sliderMsg->activeSelf());
  // The zoom step takes its listener off after one use, so later zooms can't bring the slider
  // message back.
  EXPECT_EQ(rifle->onZoom.listenerCount(), 0u);
  slider->setValue(0.8f);
  EXPECT_FALSE(sliderMsg->activeSelf());
  EXPECT_TRUE(level->istutorial);
  slider->setValue(0.2f);  // only the first move counts
  // Two slider moves but one listener: the slider step also lets go after its first move. A second
  // listener would run the last step twice.
  EXPECT_EQ(rifle->onShoot.listenerCount(), 1u);
  rifle->onShoot.invoke();
  EXPECT_FALSE(level->istutorial);
  EXPECT_FALSE(shootMsg->activeSelf());

  // armed again (another level, a restart): nothing is shown
  zoomMsg->setActive(false);
  level->AssignzoomTutorialtoZoomEvent();
  EXPECT_FALSE(zoomMsg->activeSelf());
}

TEST(TimeLineManager, ASkipInTheFirstSecondCompletesOnceAfterTheFadeAndASecondSkipIsLogged) {
  Prefs::reset();
  RescueRig r;
  GameObject* c = off(r.rt, "Cutscene");
  auto* player = c->addComponent<TimelinePlayer>();
  // The test starts playback itself. The 10 s duration is far beyond the 3.3 s stepped below, so a
  // completion can come only from the skip and not from the natural end.
  player->playOnAwake = false;
  player->duration = 10;
  auto* tl = c->addComponent<TimeLineManager>();
  tl->playableDirector = player;
  GameObject* subtitles = off(r.rt, "Subtitles");
  tl->dialogContainer = subtitles;
  int completed = 0;
  tl->onComplete.addListener([&] { ++completed; });
  c->setActive(true);
  r.rt.runFrames(1);

  tl->PlayTimeLine();
  EXPECT_FALSE(subtitles->activeSelf());  // PlayTimeLine shows no subtitles
  r.rt.runFor(0.5);
  tl->SkipTimeline();
  // Cleared between the two skips, so the line found afterwards belongs to the second.
  Log::clear();
  tl->SkipTimeline();
  EXPECT_TRUE(Log::contains("already skipped"));
  // The skip completes behind the fade: not yet at 0.5 s, once by 0.8 s. The two seconds after
  // that would show a second completion from the repeated skip.
  r.rt.runFor(0.5);
  EXPECT_EQ(completed, 0);
  r.rt.runFor(0.3);
  EXPECT_EQ(completed, 1);
  r.rt.runFor(2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(r.fader->img->enabled());  // the screen came back after the skip
  tl->SkipTimeline();                     // after completion: logged, nothing else
  EXPECT_EQ(completed, 1);
}

TEST(TransportLevel, ArrivalParksTheTruckAndPointsTheCraneAtTheLastCageAndOpeningPlaysEveryCage) {
  Prefs::reset();
  RescueRig r;
  GameObject* truck = off(r.rt, "Truck");
  truck->addComponent<Rigidbody>();
  auto* vc = truck->addComponent<VehicleController>();
  GameObject* craneObj = off(r.rt, "Crane");
  auto* crane = craneObj->addComponent<MobileCraneController>();
  GameObject* line = r.rt.createObject("Guide");
  auto* arrow = line->addComponent<LineRendererArrow>();
  crane->rendererArrow = arrow;
  GameObject* craneRig = off(r.rt, "CraneRig");
  r.gm->drivePlayer = vc;
  r.gm->crane = crane;
  r.gm->craneControl = craneRig;
  r.gm->driveController = r.drive;
  GameObject* parkAt = r.rt.createObject("Park");
  parkAt->transform().setPosition({50, 0, 80});
  GameObject* craneAt = r.rt.createObject("CraneAt");
  craneAt->transform().setPosition({40, 0, 80});

  GameObject* l = off(r.rt, "Transport");
  auto* tl = l->addComponent<TransportLevel>();
  tl->truckPosJungle = parkAt;
  tl->cranePosJungle = craneAt;
  std::vector<Animator*> animators;
  for (int i = 0; i < 3; ++i) {
    GameObject* cage = r.rt.createObject("Cage" + std::to_string(i));
    auto* an = cage->addComponent<Animator>();
    // The cages need both states: "closed" stands first, and "cageopen" is the one that opening
    // has to reach.
    for (const char* name : {"closed", "cageopen"}) {
      AnimatorState st;
      st.name = name;
      an->states.push_back(st);
    }
    animators.push_back(an);
    CageData data;
    data.cage = cage;
    data.cageAnimator = an;
    tl->cages.push_back(data);
  }
  // Switched on only now, after the positions, cages and references have been set, so nothing
  // wakes half wired.
  truck->setActive(true);
  craneObj->setActive(true);
  l->setActive(true);
  // On before arrival, so that finding it off afterwards shows that arrival ended the driving
  // controls.
  r.drive->setActive(true);
  r.rt.runFrames(2);
  EXPECT_EQ(r.gm->currentTransportLevel.get(), tl);

  tl->OnArrivalAtDestination();
  EXPECT_EQ(truck->transform().position(), glm::vec3(50, 0, 80));
  EXPECT_EQ(craneObj->transform().position(), glm::vec3(40, 0, 80));
  // Kinematic, so forces and gravity no longer move the parked truck while the crane works.
  EXPECT_TRUE(truck->getComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(r.drive->activeSelf());
  EXPECT_TRUE(craneRig->activeSelf());
  // Of the three cages the arrow points at the last, Cage2.
  EXPECT_EQ(arrow->objectToPick.get(), tl->cages.back().cage.get());

  tl->OpenCage();
  // The animators take up the new state in a frame, so it is checked after one.
  r.rt.runFrames(1);
  for (Animator* an : animators) EXPECT_EQ(an->currentState(), "cageopen");
  Log::clear();
  tl->OpenCage();
  EXPECT_TRUE(Log::contains("open already"));
}

TEST(AnimalGameManager, AMissingLevelSceneIsLoggedAndNoTruckIsMade) {
  Prefs::reset();
  Runtime rt;
  rt.system<SceneManager>().setBuildList({"Here"});
  // The scene name is built from this number, giving AnimalLvl42, which the build list lacks.
  keys::AnimalLvlNu.set(42);
  Log::clear();
  auto* loader = rt.createObject("Loader")->addComponent<AnimalGameManager>();
  rt.runFor(1.5);
  EXPECT_TRUE(Log::contains("AnimalLvl42"));
  EXPECT_FALSE(loader->player);
  // The failed load has to end the loading state too, or the loader would go on waiting for a
  // scene that never comes.
  EXPECT_FALSE(loader->loading());
}

TEST(AnimStepper, EachReleaseStepsTheClipToTheNextOfSevenPosesThenMovesToTheNextClip) {
  Runtime rt;
  GameObject* t = off(rt, "Target");
  auto* anim = t->addComponent<LegacyAnimation>();
  anim->playAutomatically = false;
  for (const char* name : {"open", "shut"}) {
    LegacyClip c;
    c.name = name;
    // With a length of 1 s, a time in seconds and a share of the clip are the same number.
    c.length = 1;
    anim->clips.push_back(c);
  }
  auto* stepper = rt.createObject("Stepper")->addComponent<AnimStepper>();
  stepper->target = t;
  t->setActive(true);
  rt.runFrames(2);
  ASSERT_EQ(stepper->clips.size(), 2u);
  EXPECT_EQ(stepper->crstep, -1);
  // newFrame comes before each pointer change so that the press and the release are seen as
  // separate changes. The stepper moves on release, so one click is one step.
  auto click = [&] {  // a press and a release, each in a frame of its own
    for (bool held : {true, false}) {
      Input::newFrame();
      Input::setPointer({10, 10}, held);
      rt.runFrames(1);
    }
  };
  click();
  EXPECT_EQ(stepper->crstep, 0);
  EXPECT_EQ(stepper->crname, "open");
  EXPECT_FLOAT_EQ(stepper->crtime, 0);
  // Seven poses leave six gaps, so step n stands at n/6. Three more clicks reach step 3, which is
  // 3/6 = 0.5, and three more reach step 6, the end of the clip.
  for (int i = 0; i < 3; ++i) click();
  EXPECT_FLOAT_EQ(stepper->crtime, 0.5f);
  for (int i = 0; i < 3; ++i) click();
  EXPECT_FLOAT_EQ(stepper->crtime, 1);
  EXPECT_NEAR(anim->state("open")->normalizedTime(), 1, 1e-3);
  click();  // past the seventh pose: the next clip from its start
  EXPECT_EQ(stepper->crname, "shut");
  EXPECT_EQ(stepper->crstep, 0);
  // The clip left behind is switched off, so it no longer acts on the target alongside the new
  // one.
  EXPECT_FALSE(anim->state("open")->enabled);
  // From step 0 of "shut", six clicks reach its last pose and the seventh moves on, past the end
  // of the list and back to the first clip.
  for (int i = 0; i < 7; ++i) click();  // round to the first again
  EXPECT_EQ(stepper->crname, "open");
}

TRUCKGAME_GCC12_STRING_APPEND_END
