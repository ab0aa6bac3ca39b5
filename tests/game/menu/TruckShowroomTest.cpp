// The truck showroom: purchases by the price table, stepping, the thumbnail
// strip, the start rule and the purchase overlays; and the showroom props.
#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ActivitySpinner.h"
#include "game/menu/Showroom.h"
#include "game/shell/Keys.h"
#include "tests/game/menu/MenuRig.h"

namespace menutest {
namespace {

// Calls the showroom menu's methods directly and reads back its fields, the saved keys and which
// objects are active; the later tests treat the camera, paint and trailer components the same way.
// TruckSelectionCounter is the state they share: stepping and thumbnails write it, and the
// purchase overlays and the showroom camera follow it as frames run. Saved keys outlive a rig, so
// loops that depend on them reset them for each case and set them before the menu starts.
TEST_F(MenuTest, PurchasesFollowThePriceTable) {
  struct Case {
    int truckIndex, coins;
    bool bought;
    int left;
  };
  // Index 0 has neither a key nor a buy method, so slot 0 is null in both arrays and a case must
  // never use it.
  const keys::IntKey* boughtKeys[] = {nullptr, &keys::Car2Unlocked, &keys::Car3Unlocked, &keys::Car4Unlocked};
  // The pairs pin the prices at 800, 1200 and 2500: 799 is refused and 800 leaves 0, 1500 leaves
  // 300, and 3000 leaves 500. A refused purchase must not touch the coins.
  const Case cases[] = {{1, 799, false, 799}, {1, 800, true, 0},    {2, 1199, false, 1199},
                        {2, 1500, true, 300}, {3, 3000, true, 500}, {3, 2499, false, 2499}};
  for (const Case& c : cases) {
    SCOPED_TRACE("truck index " + std::to_string(c.truckIndex) + " with " + std::to_string(c.coins));
    engine::Prefs::reset();
    keys::GameScore.set(c.coins);
    MenuRig rig;
    CarCarrierMenu& m = rig.start();
    using Buy = void (CarCarrierMenu::*)();
    const Buy buy[] = {nullptr, &CarCarrierMenu::UnLockCar2_Click, &CarCarrierMenu::UnLockCar3_Click,
                       &CarCarrierMenu::UnLockCar4_Click};
    (m.*buy[c.truckIndex])();
    EXPECT_EQ(boughtKeys[c.truckIndex]->get(), c.bought ? 1 : 0);
    EXPECT_EQ(keys::GameScore.get(), c.left);
    if (c.bought) {
      EXPECT_EQ(m.ScoreShowText->text, std::to_string(c.left));
    }
  }
}

TEST_F(MenuTest, NextAndPreviousStepWithinOneToFour) {
  struct Case {
    bool next;
    int from, to;
  };
  // Steps stop at the ends instead of wrapping: previous from 1 stays at 1 and next from 4 stays
  // at 4. Index 0 can be selected directly, and next leads from it to 1.
  for (const Case c : {Case{false, 1, 1}, Case{false, 2, 1}, Case{true, 3, 4}, Case{true, 4, 4}, Case{true, 0, 1}}) {
    SCOPED_TRACE(std::string(c.next ? "next" : "previous") + " from " + std::to_string(c.from));
    engine::Prefs::reset();
    keys::SoundStatus.set("True");
    MenuRig rig;
    CarCarrierMenu& m = rig.start();
    m.TruckSelect(c.from);
    // Counted after the selection, so only the step's own click makes the difference.
    const size_t clicks = rig.menuClicks();
    c.next ? m.NextTruck_Select() : m.PreviousTruck_Select();
    EXPECT_EQ(m.TruckSelectionCounter, c.to);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.Trucks[i]->activeSelf(), i == c.to) << "truck " << i;
    EXPECT_EQ(rig.menuClicks(), clicks + 1) << "the click sounds in any case";
  }
}

TEST_F(MenuTest, TappingAThumbnailRaisesItAndLowersTheOthers) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  // The second pass starts with thumbnail 2 raised, so it also proves that an earlier choice is
  // lowered again.
  for (const int chosen : {2, 4}) {
    SCOPED_TRACE(chosen);
    m.TruckSelect(chosen);
    EXPECT_EQ(m.TruckSelectionCounter, chosen);
    for (int i = 0; i < 5; ++i) {
      const auto* rect = m.TrucksImg[i]->get<engine::RectTransform>();
      // Thumbnails 3 and 4 share one offset, hence the cap at 3.
      const float x = CarCarrierMenu::thumbnailOffset(std::min(i, 3));
      EXPECT_FLOAT_EQ(rect->offsetMax.x, x) << "thumbnail " << i;
      EXPECT_FLOAT_EQ(rect->offsetMax.y, i == chosen ? 77.f : 57.f) << "thumbnail " << i;
      EXPECT_EQ(m.TrucksImg[i]->sprite, i == chosen ? "MenuThumbSelected" : "MenuThumb");
      EXPECT_EQ(m.Trucks[i]->activeSelf(), i == chosen);
    }
  }
  EXPECT_FLOAT_EQ(CarCarrierMenu::thumbnailOffset(0), -4.0000038f);
  EXPECT_FLOAT_EQ(CarCarrierMenu::thumbnailOffset(3), -1.8000950f);
}

TEST_F(MenuTest, StartingNeedsAFreeOrBoughtTruck) {
  struct Case {
    int index;
    bool car3Bought;
    bool starts;
  };
  // Index 2 goes with Car3Unlocked, as the keys number trucks from 1 and the indices from 0. Index
  // 4 does not start even with that key set.
  for (const Case c : {Case{0, false, true}, Case{2, false, false}, Case{2, true, true}, Case{4, true, false}}) {
    SCOPED_TRACE(c.index);
    engine::Prefs::reset();
    keys::Car3Unlocked.set(c.car3Bought ? 1 : 0);
    MenuRig rig;
    auto& scenes = rig.rt.system<engine::SceneManager>();
    scenes.setBuildList({"Menu", "BeginnerMode"});
    scenes.provideScene("BeginnerMode", nlohmann::json::parse(R"({"objects": [{"name": "Mission"}]})"));
    CarCarrierMenu& m = rig.start();
    rig.rt.runFor(2.5);  // the start-up loading panel is down
    m.TruckSelect(c.index);
    m.LevelLoad_Click();
    EXPECT_EQ(rig.active(m.LoadingPanel), c.starts);
    // Asked apart from the value, because the free truck's index is 0 and a bare number would not
    // prove that anything was written.
    EXPECT_EQ(keys::TruckSelectDb.isSet(), c.starts);
    if (c.starts) {
      EXPECT_EQ(keys::TruckSelectDb.get(), c.index);
    }
    EXPECT_EQ(engine::ActivitySpinner::isSpinning(), c.starts);
    rig.rt.runFrames(10);
    EXPECT_EQ(rig.rt.find("Mission") != nullptr, c.starts);
  }
}

TEST_F(MenuTest, PurchaseOverlaysFollowTheTruckOnShow) {
  keys::Car3Unlocked.set(1);
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  struct Case {
    int index;
    bool car2, car3, car4;
  };
  // Index 2 shows no offer because truck 3 is already bought; indices 0 and 4 have none to show.
  for (const Case c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, false, false, false},
                       Case{3, false, false, true}, Case{4, false, false, false}}) {
    SCOPED_TRACE(c.index);
    // Written directly, past TruckSelect(), so the overlays must catch up through the frame update
    // and not through the selection call.
    m.TruckSelectionCounter = c.index;
    rig.rt.runFrames(1);
    EXPECT_EQ(rig.active(m.UnLockCar2), c.car2);
    EXPECT_EQ(rig.active(m.UnLockCar3), c.car3);
    EXPECT_EQ(rig.active(m.UnLockCar4), c.car4);
  }
}

// After either call exactly one of the two buttons is active.
TEST_F(MenuTest, GarageAndDriveButtonsTakeTurns) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  m.ControllingGarageNextBtn_And_DriveBtn();
  EXPECT_FALSE(rig.active(m.garageNextBtn));
  EXPECT_TRUE(rig.active(m.DriveBtn));
  m.Garage_Btn();
  EXPECT_TRUE(rig.active(m.garageNextBtn));
  EXPECT_FALSE(rig.active(m.DriveBtn));
}

TEST_F(MenuTest, ShowroomCameraGlidesToTheStandOfTheTruckOnShowOnly) {
  MenuRig rig;
  CarCarrierMenu& m = rig.start();
  GameObject* cam = rig.rt.createObject("ShowroomCamera");
  auto* sel = cam->addComponent<TruckSel>();
  sel->MainMenuScript = &m;
  sel->speed = 10;
  GameObject* stand = rig.rt.createObject("Stand2");
  stand->transform().setPosition({5, 2, 0});
  // The stand is turned 45 degrees while the look point lies straight along +Z from it, at a yaw
  // of 0. The final angle therefore tells the stand's own pose from merely facing the look point.
  stand->transform().setEulerAngles({0, 45, 0});
  GameObject* look = rig.rt.createObject("Look2");
  look->transform().setPosition({5, 0, 20});
  sel->TransTruckModel2 = &stand->transform();
  sel->LookTruckModel2 = &look->transform();

  m.TruckSelectionCounter = 0;  // truck 1 has no stand: the camera stays
  rig.rt.runFor(0.5);
  EXPECT_EQ(cam->transform().position(), glm::vec3(0));

  m.TruckSelectionCounter = 2;
  rig.rt.runFrames(6);  // 0.1 s at 10 units a second
  EXPECT_NEAR(glm::length(cam->transform().position()), 1.0f, 0.05f);
  // The stand is about 5.4 units from the origin, roughly 0.54 s at this speed, so one more second
  // is ample. The position is compared exactly: the camera must land on the stand, not just come
  // near it.
  rig.rt.runFor(1);
  EXPECT_EQ(cam->transform().position(), stand->transform().position());
  EXPECT_NEAR(cam->transform().eulerAngles().y, 45, 0.01) << "on arrival it takes the stand's pose";
}

TEST_F(MenuTest, SmoothFollowSettlesBehindItsTarget) {
  engine::Runtime rt;
  GameObject* target = rt.createObject("Target");
  target->transform().setPosition({0, 1, 0});
  target->transform().setEulerAngles({0, 90, 0});
  GameObject* cam = rt.createObject("Camera");
  auto* follow = cam->addComponent<SmoothFollowMenu>();
  follow->target = &target->transform();
  follow->rotationDamping = 3;
  follow->heightDamping = 2;
  // Position and height are damped, so they need time to settle. The expected 10 units behind and
  // 5 above the target's height of 1 come from the component's defaults, which this test leaves
  // alone.
  rt.runFor(6);
  const glm::vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, -10, 0.05);  // behind a target facing +X
  EXPECT_NEAR(p.z, 0, 0.05);
  EXPECT_NEAR(p.y, 6, 0.05);
  // From 350 to 10 the short way is 20 degrees, so halfway is 360; plain interpolation would give
  // 180.
  EXPECT_NEAR(engine::lerpAngle(350, 10, 0.5f), 360, 1e-4) << "the short way round";
}

TEST_F(MenuTest, PaintChangesOnlyThePartsMadeInTheChosenPaints) {
  engine::Runtime rt;
  const engine::Color body{0.8f, 0.1f, 0.1f, 1}, glass{0.2f, 0.3f, 0.4f, 1};
  GameObject* truck = rt.createObject("Truck");
  auto* painter = truck->addComponent<ColorChanger>();
  painter->randomcolor = false;
  painter->wantedColor = {0, 0.5f, 1, 1};
  painter->paintMat = {body};
  auto part = [&](const char* name, engine::Color c) {
    auto* r = rt.createObject(name, &truck->transform())->addComponent<engine::MeshRenderer>();
    r->color = c;
    return r;
  };
  auto* cab = part("Cab", body);
  auto* window = part("Window", glass);
  rt.runFrames(1);
  EXPECT_EQ(cab->color, painter->wantedColor);
  EXPECT_EQ(window->color, glass);
  // The cab no longer has the colour listed in paintMat, so the second change must still know it
  // as a painted part. The random paint is read back from wantedColor.
  painter->randomcolor = true;
  painter->Change();
  EXPECT_EQ(cab->color, painter->wantedColor) << "a repainted part keeps its paint for the next change";
  EXPECT_EQ(cab->color.a, 1.f);
  EXPECT_EQ(window->color, glass);
}

TEST_F(MenuTest, TrailerModelFollowsTheTruckChosenInTheOtherMenu) {
  for (const int chosen : {3, 0, 6}) {
    SCOPED_TRACE(chosen);
    engine::Prefs::reset();
    keys::TruckSelected.set(chosen);
    engine::Runtime rt;
    auto* sel = rt.createObject("Trailers")->addComponent<TrailerModelSel>();
    engine::Ref<GameObject>* models[] = {&sel->TruckModel1, &sel->TruckModel2, &sel->TruckModel3, &sel->TruckModel4,
                                         &sel->TruckModel5};
    // Models 1, 3 and 5 start on and the others off, so an untouched set differs from one switched
    // all on or all off.
    for (int i = 0; i < 5; ++i) {
      *models[i] = rt.createObject("Model" + std::to_string(i + 1));
      (*models[i])->setActive(i % 2 == 0);
    }
    rt.runFrames(1);
    for (int i = 0; i < 5; ++i) {
      // A choice from 1 to 5 shows that model alone; 0 and 6 name no model and must leave the
      // starting pattern as it was.
      const bool want = chosen >= 1 && chosen <= 5 ? i + 1 == chosen : i % 2 == 0;
      EXPECT_EQ((*models[i])->activeSelf(), want) << "model " << i + 1;
    }
  }
}

}  // namespace
}  // namespace menutest
