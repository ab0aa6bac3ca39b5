// The carrier's components on small scenes built in code, stepped at 1/60 s.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdsManager.h"
#include "game/carrier/CarLoading.h"
#include "game/carrier/CarrierDriveAway.h"
#include "game/carrier/LevelClears.h"
#include "game/carrier/Openers.h"
#include "game/missions/MissionRules.h"
#include "game/missions/TruckCollision.h"
#include "game/missions/scripting/LevelControllers.h"
#include "tests/game/missions/MissionFixture.h"

namespace {

using engine::GameObject;

// The base of most tests here: each test gets its own Runtime, and objects can be made switched
// off so that they are wired up before they come alive.
struct Carrier : ::testing::Test {
  engine::Runtime rt;
  GameObject* make(const std::string& name, bool active = true) {
    GameObject* go = rt.createObject(name);
    go->setActive(active);
    return go;
  }
  // Makes a trigger box known by its tag. The tests pass it straight to the callbacks, so where it
  // stands plays no part.
  engine::Collider& marker(const char* tag) {
    GameObject* go = make(std::string("Marker") + tag);
    go->tag = tag;
    auto* c = go->addComponent<engine::BoxCollider>();
    c->isTrigger = true;
    return *c;
  }
};

// A car-1 member with every reference set; the car is the component's object.
struct CarOneScene {
  GameObject* car;
  GameObject* ring;
  engine::Image* fill;
  GameObject* button;
  template <class T>
  T* build(Carrier& f) {
    // The car stays inactive while its component is added and wired, so the component first comes
    // alive with its references in place. It is switched on as the last step.
    car = f.make("Car1", false);
    car->addComponent<engine::Rigidbody>();
    ring = f.make("Ring", false);
    fill = ring->addComponent<engine::Image>();
    fill->setFillAmount(0);
    button = f.make("LoadBtn");
    auto* c = car->addComponent<T>();
    c->ParkImage = fill;
    c->ParkImageObject = ring;
    c->CarLoadBtn = button;
    c->thisDriveCar = car;
    // Walks over the addresses of the nine remaining members and gives each an inactive object of
    // its own, so that whatever the component switches on or off exists.
    for (auto* ref : {&c->LoadedCarChild, &c->thisDriveCamera, &c->ParkingCar2, &c->DriveCar2, &c->DriveCamera2,
                      &c->ParkPoint1, &c->ParkPoint2, &c->RedCarParkingCheckpoints, &c->WhiteCarParkingCheckPoint})
      *ref = f.make("Ref", false);
    car->setActive(true);
    return c;
  }
  // Frozen means that the body's constraints are exactly FreezeAll; a partial lock does not count.
  bool frozen() const {
    return car->getComponent<engine::Rigidbody>()->constraints == engine::RigidbodyConstraints::FreezeAll;
  }
};

// Takes one car through filling, draining, pause and crash. The steps build on each other: the
// front marker entered at the start is never left, so only the back marker decides from then on.
TEST_F(Carrier, RingFillsOnlyOnBothMarkersAndDrainsWithinASecond) {
  CarOneScene s;
  auto* c = s.build<LoadCar1>(*this);
  EXPECT_FALSE(s.button->activeSelf());  // hidden when created
  c->onTriggerEnter(marker("ParkF"));
  rt.runFor(2);
  EXPECT_FALSE(s.ring->activeSelf()) << "the front marker alone never fills";
  EXPECT_EQ(s.fill->fillAmount(), 0);

  engine::Collider& back = marker("ParkB");
  c->onTriggerEnter(back);
  // The ring fills in one second, so half a second gives 0.5. The tolerance of 0.05 is three
  // frames.
  rt.runFor(0.5);
  EXPECT_TRUE(s.ring->activeSelf());
  EXPECT_NEAR(s.fill->fillAmount(), 0.5f, 0.05f);
  c->onTriggerExit(back);
  // Draining from about 0.5 needs less than a second. The ring hides again when empty, and the
  // button must not have appeared on the way.
  rt.runFor(1.0);
  EXPECT_EQ(s.fill->fillAmount(), 0);
  EXPECT_FALSE(s.ring->activeSelf());
  EXPECT_FALSE(s.button->activeSelf());

  // Paused, nothing moves; the crash flag drains and never completes.
  c->onTriggerEnter(back);
  rt.runFor(0.3);
  const float before = s.fill->fillAmount();
  // With the time scale at 0 frames still run, so the fill has to follow scaled time to stay
  // unchanged.
  engine::Time::setTimeScale(0);
  rt.runFrames(30);
  EXPECT_EQ(s.fill->fillAmount(), before);
  engine::Time::setTimeScale(1);
  // This flag is static and outlives the scene, so it has to be set back before the test ends or
  // other tests would start in the crashed state.
  TruckCollision::VehicleDropBool = true;
  rt.runFor(2);
  EXPECT_EQ(s.fill->fillAmount(), 0);
  EXPECT_FALSE(s.button->activeSelf());
  TruckCollision::VehicleDropBool = false;
  // Both markers are still occupied, so clearing the flag is enough to start again from 0. At 1.1
  // s the ring is full: it hides, the button appears and the fill keeps its value of 1.
  rt.runFor(1.1);
  EXPECT_TRUE(s.button->activeSelf());
  EXPECT_EQ(s.fill->fillAmount(), 1);
  EXPECT_FALSE(s.ring->activeSelf());
}

// Two members share the same markers and differ only in when they freeze: one as soon as both
// markers are met, the other once the ring is full. Until then the second car can still be driven
// off.
TEST_F(Carrier, AtOnceMembersFreezeInTheFirstFrameWhenFullMembersCanLeave) {
  CarOneScene atOnce, whenFull;
  auto* a = atOnce.build<LoadCar1>(*this);
  auto* w = whenFull.build<Level16LoadCar1>(*this);
  // Goes through the common base, so both cars receive the same calls in the same order.
  for (CarParking* c : {static_cast<CarParking*>(a), static_cast<CarParking*>(w)}) {
    c->onTriggerEnter(marker("ParkF"));
    c->onTriggerEnter(marker("ParkB"));
  }
  rt.runFrames(1);
  EXPECT_TRUE(atOnce.frozen());
  EXPECT_FALSE(whenFull.frozen());
  // Together with the first frame this makes about 1.07 s, just over the one second the ring
  // needs.
  rt.runFor(1.05);
  EXPECT_TRUE(whenFull.frozen());
}

// Parking also depends on the car's heading. Level 23 accepts 270 but not 272, so its limit is
// tight, while level 7 accepts 350 and refuses 200.
TEST_F(Carrier, HeadingGates) {
  struct Case {
    bool level23;
    float heading;
    bool fills;
  } cases[] = {{true, 272, false}, {true, 270, true}, {false, 350, true}, {false, 200, false}};
  for (const Case& k : cases) {
    // A new car for each case. The earlier ones stay in the same Runtime, but nothing refers to
    // them any more.
    CarOneScene s;
    CarParking* c = k.level23 ? static_cast<CarParking*>(s.build<Level23LoadCar1>(*this))
                              : static_cast<CarParking*>(s.build<Level7UnLoadCar1>(*this));
    s.car->transform().setLocalEulerAngles({0, k.heading, 0});
    c->onTriggerEnter(marker("ParkF"));
    c->onTriggerEnter(marker("ParkB"));
    rt.runFor(0.2);
    EXPECT_EQ(s.ring->activeSelf(), k.fills) << k.heading;
    // At 0.2 s the ring is far from full, so the level 23 car is not frozen even at an accepted
    // heading. The level 7 car is, which ties its freezing to the gate and not to the full ring.
    EXPECT_EQ(s.frozen(), !k.level23 && k.fills) << k.heading;  // level 7 freezes at once past the gate
  }
}

// Only the back marker is entered. For Level05Clear one marker is enough to win, whereas
// Level17Clear waits for both and so must not win here.
TEST_F(Carrier, DestinationParkingEitherOrBothMarkers) {
  struct Case {
    bool both;
    bool wins;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& k : cases) {
    GameObject* truck = make("Truck", false);
    truck->addComponent<engine::Rigidbody>();
    GameObject* ring = make("Ring", false);
    auto* fill = ring->addComponent<engine::Image>();
    fill->setFillAmount(0);
    LevelClearBase* c = k.both ? static_cast<LevelClearBase*>(truck->addComponent<Level17Clear>())
                               : static_cast<LevelClearBase*>(truck->addComponent<Level05Clear>());
    c->ParkImage = fill;
    c->ParkImageObject = ring;
    truck->setActive(true);
    c->onTriggerEnter(marker("ParkB"));
    rt.runFor(1.1);
    // The result is a static flag of each class, so the class that was built has to be asked, not
    // the object.
    EXPECT_EQ(k.both ? Level17Clear::LevelClear : Level05Clear::LevelClear, k.wins);
  }
}

// A raising member over a lowered ramp and deck.
struct RaiseScene {
  GameObject *ramp, *deck, *rampBtn, *deckBtn, *point2;
  template <class T>
  T* build(Carrier& f) {
    ramp = f.make("Ramp");
    // Ramp and deck start tilted down, at -17.5 and -20 degrees, so that raising them has a way to
    // go and takes time.
    ramp->transform().setLocalEulerAngles({-17.5f, 0, 0});
    deck = f.make("Deck");
    deck->transform().setLocalEulerAngles({-20, 0, 0});
    rampBtn = f.make("RaiseRamp", false);
    deckBtn = f.make("RaiseDock", false);
    point2 = f.make("ParkingPoint2");
    GameObject* parts = f.make("Parts", false);
    auto* anim = parts->addComponent<Level9TruckPartsAnim>();
    // Inactive until its references are set, like the cars above, because the first frame already
    // decides which button to offer.
    GameObject* go = f.make("Clear", false);
    auto* c = go->addComponent<T>();
    c->TruckRamp = ramp;
    c->TruckDock = deck;
    c->SpringMove = f.make("Spring");
    c->RaiseRampBtn = rampBtn;
    c->RaiseDockBtn = deckBtn;
    c->ParkingPoint2 = point2;
    c->AnimationScript = anim;
    go->setActive(true);
    return c;
  }
};

// The deck is the last step here: its button is on offer after one frame, and the win comes
// between 4 s and 6 s after the tap. The ramp button must stay hidden throughout.
TEST_F(Carrier, Level9WinsWhenTheDeckIsUp) {
  RaiseScene s;
  auto* c = s.build<Level09Clear>(*this);
  rt.runFrames(1);
  EXPECT_TRUE(s.deckBtn->activeSelf());
  c->RaiseDockBtn_Click();
  rt.runFor(4);
  EXPECT_FALSE(Level09Clear::LevelClear);
  rt.runFor(2);
  EXPECT_TRUE(Level09Clear::LevelClear);
  EXPECT_FALSE(s.rampBtn->activeSelf());
}

TEST_F(Carrier, Level4RampButtonIsTheOnlyStepAndHidesParkingPoint2) {
  RaiseScene s;
  auto* c = s.build<Level04Clear>(*this);
  rt.runFrames(1);
  EXPECT_TRUE(s.rampBtn->activeSelf());
  c->RaiseRampBtn_Click();
  // Checked without running a frame, so the parking point has to vanish within the click itself
  // and not when the ramp has arrived.
  EXPECT_FALSE(s.point2->activeSelf());
  rt.runFor(5);
  EXPECT_TRUE(Level04Clear::LevelClear);
}

TEST_F(Carrier, ContainerHandsOverOnceAndGarageAtTargetWithoutATap) {
  GameObject* partsObj = make("Parts");
  auto* parts = partsObj->addComponent<Level9TruckPartsAnim>();
  // Starts disabled, so that finding it enabled later proves the hand-over took place.
  parts->setEnabled(false);
  GameObject* go = make("Container", false);
  auto* c = go->addComponent<ContainerOpenAnimation>();
  c->ContainerRightDoor = make("Right");
  c->ContainerLeftDoor = make("Left");
  c->ContainerOpenButton = make("OpenBtn", false);
  c->Level9TruckPartsAnimScript = parts;
  c->RampRaiseButton = make("Release", false);
  c->CheckPoints = make("Check", false);
  c->TruckAnimationCamera = make("TruckCam", false);
  c->ThisPlaneAnimationCamera = make("OwnCam");
  go->setActive(true);
  rt.runFrames(1);
  c->ContainerOpenBtn_Click();
  // Leaves the doors time to open fully; the hand-over follows on its own, without a second tap.
  rt.runFor(9);
  EXPECT_TRUE(parts->enabled());
  EXPECT_TRUE(c->RampRaiseButton->activeSelf());
  EXPECT_FALSE(c->BtnBool);
  // Switches the button off as a tap would. If the hand-over ran in every frame after the doors
  // were open, it would come back within the next five frames.
  c->RampRaiseButton->setActive(false);  // tapped by the player
  rt.runFrames(5);
  EXPECT_FALSE(c->RampRaiseButton->activeSelf()) << "the hand-over runs once";

  GameObject* g = make("Garage", false);
  auto* door = g->addComponent<garageDoorOpenAnimation>();
  // The target is made at the same place as the door, so the door has arrived before it moves. The
  // hand-over then comes in the first frame, though the open button was not tapped.
  GameObject* target = make("Target");
  door->Target1 = &target->transform();
  door->ContainerRightDoor = make("Door");
  door->speed = 1;
  door->ContainerOpenButton = make("Btn", false);
  door->LevelTruckPartsAnimScript = parts;
  door->RampRaiseButton = make("Release2", false);
  door->CheckPoints = make("Check2", false);
  door->TruckAnimationCamera = make("TruckCam2", false);
  door->ThisPlaneAnimationCamera = make("OwnCam2");
  g->setActive(true);
  rt.runFrames(1);
  EXPECT_TRUE(door->RampRaiseButton->activeSelf());
  EXPECT_FALSE(door->BtnBool);
}

TEST_F(Carrier, MoversArriveAndThePlaneGoes) {
  GameObject* target = make("Target");
  target->transform().setPosition({0, 0, 1});
  GameObject* look = make("Look");
  look->transform().setPosition({0, 0, 10});
  GameObject* box = make("Container", false);
  auto* still = box->addComponent<ContainerAnimatora>();
  // Target and container both stand at the origin, a distance of zero, which must count as arrived
  // in the first frame.
  still->Target1 = &make("Here")->transform();
  still->TruckLook = &look->transform();
  box->setActive(true);
  rt.runFrames(1);
  EXPECT_EQ(still->counter, MoverBase::kArrived);

  GameObject* plane = make("Plane", false);
  auto* p = plane->addComponent<AiPlaneAnimation>();
  p->Target1 = &target->transform();
  p->TruckLook = &look->transform();
  // At 1/60 s a speed of 60 covers one unit per frame, exactly the distance to the target. One
  // frame is therefore enough for the plane to arrive and leave the scene.
  p->speed = 60;
  plane->setActive(true);
  rt.runFrames(1);
  EXPECT_EQ(rt.find("Plane"), nullptr);
}

// The loaded carrier handed to the player: the standing truck and the loading
// camera go, the copy's camera comes, its engine runs.
TEST_F(Carrier, DriveAwayPutsTheStandingTruckAwayAndStartsTheCopy) {
  GameObject* standing = make("Truck");
  GameObject* raiseCam = make("RaiseCamera");
  GameObject* camera = make("DrivingTruckCamera", false);
  GameObject* copy = make("DrivingTruck", false);
  copy->addComponent<engine::Rigidbody>();
  auto* controller = copy->addComponent<engine::VehicleController>();
  auto* away = copy->addComponent<CarrierDriveAway>();
  away->SwitchOff = {standing, raiseCam};
  away->DriveCamera = camera;
  // Stops the engine beforehand, so that a running engine at the end can only come from the
  // hand-over.
  controller->stopEngine();
  rt.runFrames(1);
  EXPECT_TRUE(standing->activeSelf()) << "nothing happens before the hand-over";
  ASSERT_FALSE(controller->engineRunning());

  // The checks follow with no frame in between: switching the copy on does the whole hand-over
  // within this call.
  copy->setActive(true);
  EXPECT_FALSE(standing->activeSelf());
  EXPECT_FALSE(raiseCam->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(controller->engineRunning());
}

// Level 4's car 2 reports its chase to the level's controller, not to the manager.
TEST_F(Carrier, LevelFourCarTwoReportsPoliceAndGarageToTheLevelController) {
  GameObject* host = make("LevelController");
  auto* lc = host->addComponent<LevelControllers>();
  lc->PoliceCars = {make("Police0")};
  GameObject* bar = make("HealthBar");
  auto* power = make("Fill")->addComponent<engine::Image>();
  // The fill hangs below a separate bar object, so bar and fill can be told apart in the
  // hierarchy.
  power->transform().setParent(&bar->transform());
  lc->CarPower = power;
  for (auto* ref : {&lc->ArrestedPanel, &lc->NoCashForBribe, &lc->BribePanel, &lc->CopsAreGoneMsg, &lc->BlackImg,
                    &lc->CarParkPoint2, &lc->MiniMap, &lc->GarageForChangingColor, &lc->StartingMsg2})
    *ref = make("Ref", false);
  auto* paint = make("Body")->addComponent<engine::MeshRenderer>();
  lc->SecondCarMaterial = paint;
  lc->secondCarColor = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};

  GameObject* car = make("Car2", false);
  car->addComponent<engine::Rigidbody>();
  lc->Player = car;
  GameObject* ring = make("Ring", false);
  auto* c = car->addComponent<Level4LoadCar2>();
  c->ParkImage = ring->addComponent<engine::Image>();
  c->ParkImageObject = ring;
  c->DriveCar2 = car;
  for (auto* ref : {&c->AnimationCam2, &c->DriveCamera2, &c->TruckLoadCar2, &c->ParkingPoint2})
    *ref = make("Ref", false);
  c->lvlcontroller = lc;
  car->setActive(true);
  rt.runFrames(1);

  engine::Collision hit;
  hit.collider = &marker("Police");
  // The contacts come without a frame between them and each still counts, so there is no waiting
  // time between two of them. Nineteen must not be enough, the next one must be.
  for (int i = 0; i < 19; ++i) c->onCollisionEnter(hit);
  EXPECT_FALSE(lc->ArrestedPanel->activeSelf());
  c->onCollisionEnter(hit);
  EXPECT_TRUE(lc->ArrestedPanel->activeSelf()) << "the twentieth contact arrests";

  GameObject* garage = make("Garage");
  engine::Collider& door = marker("Garage");
  // The collider is a child of the garage, and it is the parent that has to be switched off
  // afterwards. Once it is inactive it cannot be entered a second time.
  door.transform().setParent(&garage->transform());
  c->onTriggerEnter(door);
  EXPECT_TRUE(lc->CopsAreGoneMsg->activeSelf());
  EXPECT_TRUE(lc->CarParkPoint2->activeSelf());
  EXPECT_FALSE(lc->PoliceCars[0]->activeSelf());
  EXPECT_FALSE(garage->activeSelf()) << "the garage counts once";
}

// Car 2 of the general loading member inside a running mission: the gameplay
// scene's manager, a level scene with the car, its ring and the objects it
// switches, and a quiet ads manager that remembers banner requests.
class CarTwoInAMission : public missiontest::MissionsFixture {
 protected:
  // Describes the level scene as data. A value such as "#ring" refers to an object by its id, and
  // "#ring/Image" to a component on it, so ids and references must be changed together.
  static nlohmann::json level() {
    using missiontest::object;
    nlohmann::json data = object("LevelData", "level");
    data["components"] = {{{"type", "AdditivteLevelData"}, {"vechileType", 0}}};
    nlohmann::json ring = object("Ring", "ring", false);
    ring["components"] = {{{"type", "Image"}}};
    nlohmann::json car = object("Car2", "car2");
    car["components"] = {{{"type", "Rigidbody"}},
                         {{"type", "LoadCar2"},
                          {"ParkImage", "#ring/Image"},
                          {"ParkImageObject", "#ring"},
                          {"AnimationCam2", "#raiseCam"},
                          {"DriveCar2", "#car2"},
                          {"DriveCamera2", "#car2Cam"},
                          {"TruckLoadCar2", "#loaded2"},
                          {"ParkingPoint2", "#next"}}};
    return {{"objects",
             {data, ring, car, object("RaiseCam", "raiseCam", false), object("Car2Cam", "car2Cam"),
              object("Loaded2", "loaded2", false), object("Next", "next", false)}}};
  }
  // The base class goes first, as it sets up the Runtime and the scene loader used here. The ads
  // manager must exist before bannerAsked reads its Instance.
  void SetUp() override {
    MissionsFixture::SetUp();
    scenes().provideScene("MissionTestLevel", level());
    engine::GameObject* ads = rt.createObject("AdsManager");
    ads->addComponent<game::AdsManager>();
  }
  // Starts the mission and then looks up the car, which exists only once the level scene has been
  // loaded. A second call replaces the pointer with the new scene's car.
  void start(int levelNo) {
    nlohmann::json manager = {{"ArrestedPanel", "#arrest"}, {"CarPower", "#power/Image"}};
    startMission(missionrules::kBeginnerMode, levelNo, manager);
    car = dynamic_cast<CarTwo*>(obj("Car2")->getComponent<LoadCar2>());
    ASSERT_NE(car, nullptr);
  }
  engine::Collider& volume(const std::string& name, const std::string& tag, bool trigger = true) {
    engine::GameObject* go = rt.createObject(name);
    go->tag = tag;
    auto* c = go->addComponent<engine::BoxCollider>();
    c->isTrigger = trigger;
    return *c;
  }
  // Enters both markers and waits 1.1 s, slightly more than the second the ring takes to fill.
  void park() {
    car->onTriggerEnter(volume("Front", "ParkF"));
    car->onTriggerEnter(volume("Back", "ParkB"));
    play(1.1);
  }
  bool bannerAsked() const { return game::AdsManager::Instance->showLargeBannerWhenLoaded; }

  CarTwo* car = nullptr;
};

// Level 8 runs first on purpose of the check: its banner request must be gone when level 2 starts,
// and level 2 must then hand the car over without the panel or a new request.
TEST_F(CarTwoInAMission, OnlyLevelEightEndsWithTheCompletePanelAndTheBannerWhenCarTwoIsAboard) {
  for (int levelNo : {8, 2}) {
    SCOPED_TRACE(levelNo);
    start(levelNo);
    EXPECT_FALSE(bannerAsked());
    park();
    EXPECT_TRUE(active("Loaded2")) << "handed over in both levels";
    EXPECT_FALSE(obj("Car2")->activeSelf());
    EXPECT_EQ(active("complete"), levelNo == 8);
    EXPECT_EQ(bannerAsked(), levelNo == 8);
  }
}

TEST_F(CarTwoInAMission, FinishPointUnlocksTheNextLevelAndTwentyPoliceContactsArrest) {
  start(8);
  keys::UnlockBeginnerLevels.set(3);
  // The tag is "Untagged", so the finish can only be recognised by the object's name.
  car->onTriggerEnter(volume("FinishPt", "Untagged"));
  // Finishing level 8 unlocks 8 + 1 = 9, whatever lower value was stored before.
  EXPECT_EQ(keys::UnlockBeginnerLevels.get(), 9);

  // A solid box and not a trigger, since the police are met through collisions.
  engine::Collider& police = volume("Police", "Police", false);
  engine::Collision hit;
  hit.collider = &police;
  for (int i = 0; i < 19; ++i) car->onCollisionEnter(hit);
  EXPECT_FALSE(active("arrest"));
  car->onCollisionEnter(hit);
  EXPECT_TRUE(active("arrest")) << "the twentieth contact on a full bar";
}

// After a rewind, the manager looks at the carried cars' headings once, 1.5 s
// after play resumes; the window is the one of the gameplay scene's position.
class CarriedCarAfterRewind : public missiontest::MissionsFixture {};

// Scene position 19 has its own range of accepted headings, with its upper edge between 182 and
// 185 degrees. Both cases run in one fixture, so starting the second mission must also clear the
// failure left by the first.
TEST_F(CarriedCarAfterRewind, SceneNineteenWindowFailsAtOneEightyFiveNotAtOneEightyTwo) {
  struct Case {
    float heading;
    bool fails;
  } cases[] = {{185, true}, {182, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.heading);
    using missiontest::object;
    nlohmann::json data = object("LevelData", "level");
    data["components"] = {{{"type", "AdditivteLevelData"}, {"vechileType", 0}}};
    nlohmann::json carried = object("CarriedCar", "carried");
    carried["rotation"] = {0, k.heading, 0};
    carried["components"] = {{{"type", "CarCheck1"}}};
    scenes().provideScene("MissionTestLevel", {{"objects", {data, carried}}});
    // Set before the mission starts, because this position selects the window that is applied.
    setBuildPosition(19);
    startMission(missionrules::kBeginnerMode, 3);
    play(0.2);
    // Play resumes here and the 1.5 s count from this call: nothing may have failed after 1.4 s,
    // and after 1.6 s the single look at the heading is done.
    gm().DElayPlay();
    play(1.4);
    EXPECT_FALSE(GameManagerzz::MissionFailed) << "not before 1.5 s";
    play(0.2);
    EXPECT_EQ(GameManagerzz::MissionFailed, k.fails);
  }
}

}  // namespace
