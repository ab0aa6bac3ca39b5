// Rewind: the keepers' sample limits and buffer-full flags, the crash flag
// that stops recording and arms the crash watcher, the slider keeper and the
// demo loop.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/DrivingHud.h"
#include "game/missions/GameGOD.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/RewindKeeper.h"
#include "game/missions/TruckCollision.h"

namespace {

using namespace engine;

// Every test starts at build position 2, where a keeper's limit is 500 samples; tests that need
// another position call atPosition again before they add a keeper. The log echo is a global
// switch, so TearDown turns it back on.
class MissionsRewind : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::setEcho(false);
    atPosition(2);
  }
  void TearDown() override { Log::setEcho(true); }

  // The gameplay scene stands at this build position.
  void atPosition(int position) {
    // The number goes into the name as well, so that scenes made in one test stay distinct.
    Scene& s = rt.createScene("Gameplay" + std::to_string(position), position);
    rt.setActiveScene(&s);
  }
  // A falling body with a keeper of the given kind on it.
  template <class Keeper>
  Keeper* keptBody(const char* name) {
    // The body starts high up and falls freely, so each sample differs from the last and a
    // position tells which one was applied. The keeper goes on last, when the body it records is
    // already there.
    GameObject* go = rt.createObject(name);
    go->transform().setPosition({0, 100, 0});
    go->addComponent<BoxCollider>();
    go->addComponent<Rigidbody>()->useGravity = true;
    return go->addComponent<Keeper>();
  }

  Runtime rt;
};

TEST_F(MissionsRewind, ObjectKeepersHoldTheirLimitAndSayWhenTheBufferIsFull) {
  struct Case {
    int position;
    int limit;
  };
  // 19 and 20 straddle the change from 500 to 800 samples, while 35 shows that the larger limit
  // does not simply hold from 20 upwards.
  for (const Case c : {Case{2, 500}, Case{19, 500}, Case{20, 800}, Case{21, 800}, Case{35, 500}}) {
    SCOPED_TRACE(c.position);
    atPosition(c.position);
    auto* truck = keptBody<RewindObjectsTimeKeeper>("Truck");
    // One sample is taken each frame, so after 499 frames a keeper with a limit of 500 holds 499
    // and the flag is still down; the next frame fills it.
    rt.runFrames(c.limit - 1);
    EXPECT_EQ(truck->listLimit, c.limit);
    EXPECT_EQ(truck->samplesHeld(), c.limit - 1);
    // The flag is static and the previous case left it up, so from the second case on this also
    // shows that it is reset between keepers.
    EXPECT_FALSE(RewindObjectsTimeKeeper::IndexIcrementBool);
    rt.runFrames(1);
    EXPECT_TRUE(RewindObjectsTimeKeeper::IndexIcrementBool) << "full after listLimit frames";
    // A hundred frames too many must push out the hundred oldest samples and leave the count at
    // the limit.
    rt.runFrames(100);
    EXPECT_EQ(truck->samplesHeld(), c.limit) << "the newest listLimit samples are kept";
    EXPECT_EQ(truck->indexVal, c.limit);
    // The extra frame lets the destruction take effect before the next case sets up its own truck.
    rt.destroy(&truck->gameObject());
    rt.frame(1.0 / 60);
  }
}

TEST_F(MissionsRewind, EachKeeperClassHasItsOwnBufferFullFlag) {
  keptBody<RewindObjectsTimeKeeper>("Truck");
  rt.runFrames(10);
  keptBody<Car2RewindObjectsTimeKeeper>("Car2");
  // The truck has now had 10 + 495 = 505 frames and is full, while the second car has had 495 and
  // lacks five. Ten more frames fill that one too.
  rt.runFrames(495);
  EXPECT_TRUE(RewindObjectsTimeKeeper::IndexIcrementBool);
  EXPECT_FALSE(Car2RewindObjectsTimeKeeper::IndexIcrementBool);
  rt.runFrames(10);
  EXPECT_TRUE(Car2RewindObjectsTimeKeeper::IndexIcrementBool);
}

TEST_F(MissionsRewind, RecordingStopsAtTheCrashAndADragPutsTheBodyBack) {
  auto* truck = keptBody<RewindObjectsTimeKeeper>("Truck");
  rt.runFrames(60);
  const int held = truck->samplesHeld();
  const glm::vec3 tenthSample = truck->positions[10];
  // No crash watcher is present, so the flag is raised by hand and nothing freezes the body: it
  // goes on falling for these 60 frames while recording stands still.
  TruckCollision::VehicleDropBool = true;
  rt.runFrames(60);
  EXPECT_EQ(truck->samplesHeld(), held) << "nothing recorded while the crash flag is set";

  const glm::vec3 fallen = truck->transform().position();
  truck->Draging(0);
  EXPECT_EQ(truck->transform().position(), fallen) << "a slider at 0 applies nothing";
  // The fraction is dropped, so 10.7 applies sample 10. That sample is older than the fall that
  // followed, hence higher up.
  truck->Draging(10.7f);
  EXPECT_EQ(truck->transform().position(), tenthSample);
  EXPECT_GT(tenthSample.y, fallen.y);
  truck->Draging(5000);  // beyond the buffer: the newest sample
  EXPECT_EQ(truck->transform().position(), truck->positions.back());

  // The crash flag has to be down before recording can resume. RewindPlayClick sets the index to 0
  // but keeps the samples, which is why the next frame brings the count to held + 1 and not to 1.
  TruckCollision::VehicleDropBool = false;
  truck->RewindPlayClick();
  EXPECT_EQ(truck->indexVal, 0);
  rt.runFrames(1);
  EXPECT_EQ(truck->samplesHeld(), held + 1) << "recording goes on";
}

// The traffic tag alone gives the car reason. For walls the object's name decides, and a name that
// fits none of the special cases, such as "Back", falls through to the plain wall.
TEST(MissionsCrashReason, TheReasonNamesWhatWasHit) {
  struct Case {
    const char *tag, *name, *reason;
  };
  for (const Case c :
       {Case{"Traffic", "MenuCar2", "You hit a car"}, Case{"Wall", "RoadBlock1", "You hit a road block"},
        Case{"Wall", "BarrierL", "You hit a barrier"}, Case{"Wall", "RoadWorksMiddle", "You hit the road works"},
        Case{"Wall", "Back", "You hit a wall"}})
    EXPECT_EQ(TruckCollision::crashReason(c.tag, c.name), c.reason) << c.name;
}

TEST_F(MissionsRewind, TheCrashWatcherRegistersOnlyOnceABufferIsFull) {
  // Position 35 is needed because the watcher ignores touches at 34. The watcher is added before
  // any frame runs, since creating one clears the buffer flags.
  atPosition(35);
  auto* keeper = keptBody<RewindObjectsTimeKeeper>("Truck");
  GameObject* crashText = rt.createObject("CrashText");
  crashText->setActive(false);
  auto* watcher = keeper->gameObject().addComponent<TruckCollision>();
  watcher->CrashText = crashText;

  rt.runFrames(100);
  watcher->touched("Wall");
  // Four seconds is more than the 3.5 s delay, so a touch that had been accepted would have
  // registered by now.
  rt.runFor(4);
  EXPECT_FALSE(TruckCollision::VehicleDropBool) << "no crash while the buffer fills";
  EXPECT_FALSE(crashText->activeSelf());

  rt.runFrames(500);
  ASSERT_TRUE(RewindObjectsTimeKeeper::IndexIcrementBool);
  watcher->touched("Untagged");
  EXPECT_FALSE(crashText->activeSelf()) << "only walls and traffic count";
  // The reason text is hooked up only now; the touches before it ran with none set.
  auto* reason = rt.createObject("CrashReason")->addComponent<engine::Text>();
  watcher->CrashReasonText = reason;
  watcher->touched("Traffic", "TrafficCar3");
  EXPECT_TRUE(crashText->activeSelf());
  EXPECT_EQ(reason->text, "You hit a car") << "the crash panel says what was hit";
  // 3.4 s and then 0.2 s more put the checks at 3.4 and 3.6 s, on either side of the 3.5 s delay.
  // The panel is shown at the touch itself, while the crash flag and the freeze come only at the
  // end of the delay.
  rt.runFor(3.4);
  EXPECT_FALSE(TruckCollision::VehicleDropBool);
  rt.runFor(0.2);
  EXPECT_TRUE(TruckCollision::VehicleDropBool) << "registered 3.5 s after the touch";
  EXPECT_EQ(keeper->get<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
}

TEST_F(MissionsRewind, TheCrashWatcherIgnoresTouchesBelowPosition35AndBehindScreens) {
  struct Case {
    const char* what;
    int position;
    // Points at the static flag that stands for an open screen, or is null where the position
    // alone must block the touch.
    bool* screen;
  };
  const Case cases[] = {{"position 34", 34, nullptr},
                        {"paused", 35, &GameManagerzz::isPause},
                        {"failed", 35, &GameManagerzz::MissionFailed},
                        {"won", 35, &GameManagerzz::LevelClear}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    atPosition(c.position);
    auto* keeper = keptBody<RewindObjectsTimeKeeper>("Truck");
    auto* watcher = keeper->gameObject().addComponent<TruckCollision>();
    // 520 frames overfill the 500-sample buffer, so an unfilled buffer cannot be why the touch is
    // ignored.
    rt.runFrames(520);
    ASSERT_TRUE(RewindObjectsTimeKeeper::IndexIcrementBool);
    if (c.screen) *c.screen = true;
    watcher->touched("Wall");
    rt.runFor(4);
    EXPECT_FALSE(TruckCollision::VehicleDropBool);
    // Static flags outlive the case, so the screen is closed by hand; left up, it would also block
    // the next case and hide what that one tests.
    if (c.screen) *c.screen = false;
    rt.destroy(&keeper->gameObject());
    rt.frame(1.0 / 60);
  }
}

TEST_F(MissionsRewind, ANewCrashWatcherClearsTheCrashAndBothBufferFlags) {
  TruckCollision::VehicleDropBool = true;
  RewindObjectsTimeKeeper::IndexIcrementBool = true;
  Car2RewindObjectsTimeKeeper::IndexIcrementBool = true;
  // No frame runs after this, so the flags must be cleared while the component is being added.
  rt.createObject("Truck")->addComponent<TruckCollision>();
  EXPECT_FALSE(TruckCollision::VehicleDropBool);
  EXPECT_FALSE(RewindObjectsTimeKeeper::IndexIcrementBool);
  EXPECT_FALSE(Car2RewindObjectsTimeKeeper::IndexIcrementBool);
}

TEST_F(MissionsRewind, TheSliderKeeperHolds100AndStopsRecordingAtItsFirstDrag) {
  GameObject* sliderObject = rt.createObject("Slider");
  auto* slider = sliderObject->addComponent<Slider>();
  // A maximum of 99 matches the last index of the 100 samples that this keeper holds.
  slider->maxValue = 99;
  auto* keeper = keptBody<TimeKeeper>("Ball");
  keeper->slider = slider;
  GameObject* god = rt.createObject("GameGOD");
  god->addComponent<GameGOD>();

  rt.runFor(4);
  EXPECT_FALSE(GameGOD::GameOver);
  EXPECT_EQ(keeper->samplesHeld(), 100);
  // Takes the play time from 4 s to 4.6 s, past the 4.5 s at which GameOver is raised.
  rt.runFor(0.6);
  EXPECT_TRUE(GameGOD::GameOver) << "4.5 s of play";
  EXPECT_EQ(keeper->get<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);

  slider->setValue(20.5f);
  // Takes no argument: it reads the slider itself and drops the fraction, so 20.5 becomes index
  // 20.
  keeper->Draging();
  EXPECT_EQ(keeper->indexVal, 20);
  EXPECT_TRUE(keeper->isRewinding);
  EXPECT_EQ(keeper->transform().position(), keeper->positions[20]);
  god->getComponent<GameGOD>()->PlayClick();
  EXPECT_FALSE(GameGOD::GameOver);
  const glm::vec3 appliedAt = keeper->positions[20];
  // The body is moving again in these frames. If samples were still taken, the full buffer would
  // shift and positions[20] would hold something else.
  rt.runFrames(30);
  EXPECT_EQ(keeper->samplesHeld(), 100) << "no recording after a drag";
  EXPECT_EQ(keeper->positions[20], appliedAt);
  EXPECT_EQ(keeper->get<Rigidbody>()->constraints, RigidbodyConstraints::None);
  rt.runFor(4.5);
  EXPECT_TRUE(GameGOD::GameOver) << "and over again 4.5 s after play";
}

}  // namespace

namespace {

// No crash watcher takes part, so the test raises the flag and freezes the truck itself. The panel
// is a child of the truck, and Play has to reach up to that body to free it.
TEST_F(MissionsRewind, TheCrashPanelOffersTheRewindOnceTheCrashCountsAndPlayFreesTheTruck) {
  auto* keeper = keptBody<RewindObjectsTimeKeeper>("Truck");
  GameObject* panelObject = rt.createObject("CrashPanel", &keeper->transform());
  GameObject* controls = rt.createObject("RewindControls", &panelObject->transform());
  auto* panel = panelObject->addComponent<RewindPanel>();
  panel->RewindControls = controls;
  rt.frame(1.0 / 60);
  // The test never switched the controls off, so the panel must have done it in its first frame.
  EXPECT_FALSE(controls->activeSelf()) << "not while the crash is still on its way";

  TruckCollision::VehicleDropBool = true;
  keeper->get<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;
  rt.frame(1.0 / 60);
  EXPECT_TRUE(controls->activeSelf());
  panel->Play();
  EXPECT_EQ(keeper->get<Rigidbody>()->constraints, RigidbodyConstraints::None) << "the truck can drive on";
  EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(MissionsRewind, TheEngineButtonWaitsForAVehicleThenStartsItsEngine) {
  // Keeps a new vehicle's engine off, so that only the button can start it; the ASSERT below
  // confirms this before the second press.
  VehicleController::startEngineWhenCreated = false;
  GameObject* hint = rt.createObject("Hint");
  auto* button = hint->addComponent<EngineStartButton>();
  button->Hint = hint;
  // A press without a vehicle must not use the hint up. The button sits on the hint object, so
  // hiding it too early would take the button away as well.
  button->StartEngine();
  EXPECT_TRUE(hint->activeSelf()) << "no vehicle yet: the hint stays for later";

  GameObject* truck = rt.createObject("Truck");
  truck->addComponent<BoxCollider>();
  truck->addComponent<Rigidbody>();
  auto* controller = truck->addComponent<VehicleController>();
  ASSERT_FALSE(controller->engineRunning());
  button->StartEngine();
  EXPECT_TRUE(controller->engineRunning());
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
