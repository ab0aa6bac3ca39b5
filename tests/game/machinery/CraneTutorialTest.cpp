// The crane tutorials, the crane level's flow and the mission manager's crane
// path, and the gamepad on a crane button, on the crane built in code and a
// small mission set-up.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/machinery/CS_Pickable.h"
#include "game/machinery/CraneMissionLevel.h"
#include "game/machinery/CranePadButton.h"
#include "game/machinery/CraneRescueLink.h"
#include "game/machinery/CraneTutorial.h"
#include "game/machinery/CraneTutorialScript.h"
#include "game/machinery/CustomCraneTutorial.h"
#include "tests/game/machinery/CraneRig.h"
#include "tests/game/missions/MissionFixture.h"

namespace {

using engine::GameObject;

// Runs the crane's teaching aids, a crane level, the mission manager and a pad button against a
// crane built by the rig. Each tutorial test moves the crane or sets a flag, runs frames so that
// the components can read the new pose, then checks which button is open. The shared helper fills
// a tutorial's lists while its UI object is inactive and wakes it last. The level test calls the
// trigger methods directly, while the mission and pad tests load small scenes from JSON.
struct Tutorial : CraneRigTest {
  // The three lists run in parallel: entry i of each belongs to the same tutorial step.
  struct Gate {
    std::vector<engine::Button*> buttons;
    std::vector<GameObject*> dummies, hands;
  };
  // A tutorial over n buttons on the rig's crane.
  CraneTutorial* tutorial(CraneRig& c, int n, Gate& g) {
    // All parts hang under one UI object, so hiding that object hides the whole tutorial.
    GameObject* ui = rt.createObject("CraneUI");
    // Kept inactive while it is put together, so the component wakes with its lists, crane and UI
    // already set.
    ui->setActive(false);
    auto* t = ui->addComponent<CraneTutorial>();
    for (int i = 0; i < n; ++i) {
      GameObject* b = rt.createObject("Button" + std::to_string(i), &ui->transform());
      g.buttons.push_back(b->addComponent<engine::Button>());
      g.dummies.push_back(rt.createObject("Dummy" + std::to_string(i), &ui->transform()));
      g.hands.push_back(rt.createObject("Hand" + std::to_string(i), &ui->transform()));
      t->CraneUiButtons.emplace_back(g.buttons.back());
      t->CraneUiButtonsDummy.emplace_back(g.dummies.back());
      t->CraneUIHands.emplace_back(g.hands.back());
    }
    t->craneController = c.crane;
    t->CraneUI = ui;
    ui->setActive(true);
    // One frame lets the tutorial do its first gating before a test looks at it.
    rt.runFrames(1);
    return t;
  }
  // Exactly one step may be open. With four buttons and live = 1, button 1 is shown, usable and
  // has its hand, while steps 0, 2 and 3 show only their dummies.
  static void expectOnly(const Gate& g, int live) {
    for (int i = 0; i < static_cast<int>(g.buttons.size()); ++i) {
      const bool on = i == live;
      EXPECT_EQ(g.buttons[i]->gameObject().activeSelf(), on) << "button " << i;
      EXPECT_EQ(g.buttons[i]->interactable, on) << "button " << i;
      EXPECT_EQ(g.hands[i]->activeSelf(), on) << "hand " << i;
      EXPECT_EQ(g.dummies[i]->activeSelf(), !on) << "dummy " << i;
    }
  }
};

// The steps run 0, 1, 2, 3, then back to 0 with wider limits, and from there straight to 2. Poses
// end the extending and lowering steps; flags end the body steps.
TEST_F(Tutorial, WalksThroughItsStepsOnThePosesAndTheLevelsFlags) {
  CraneRig c = rig();
  Gate g;
  CraneTutorial* t = tutorial(c, 4, g);
  expectOnly(g, 0);
  // The tutorial keeps the crane's own limit aside and puts a shorter one in its place for the
  // first round.
  EXPECT_FLOAT_EQ(t->Original_arm2ForwardLimit, 11.53f);
  EXPECT_FLOAT_EQ(c.crane->arm2ForwardLimit, 6.5f);

  c.crane->startOperating(5);
  // Ends when the step changes. The cap of 200 turns a tutorial that never advances into a failed
  // check instead of an endless loop.
  for (int i = 0; i < 200 && t->SelectedButtonNu == 0; ++i) {
    // The crane moves first and the frame follows, so the tutorial judges the pose just reached.
    steps(c, 1);
    rt.runFrames(1);
  }
  EXPECT_EQ(t->SelectedButtonNu, 1);
  expectOnly(g, 1);
  EXPECT_GE(c.arm2->transform().localPosition().x, 6.5f);
  // The arm may run slightly past its limit: 6.52 passes, 6.53 does not.
  EXPECT_LE(c.arm2->transform().localPosition().x, 6.5f + 0.021f) << "the shortened limit holds";
  EXPECT_FALSE(c.crane->playerNeedsSomething) << "the hidden button's motion stops";

  c.crane->startOperating(4);
  for (int i = 0; i < 400 && t->SelectedButtonNu == 1; ++i) {
    steps(c, 1);
    rt.runFrames(1);
  }
  EXPECT_EQ(t->SelectedButtonNu, 2) << "the boom below 6 degrees";

  // Set by hand, because this step waits for a flag and not for a pose of the crane.
  t->CraneMainBody_btnbool = true;
  rt.runFrames(1);
  EXPECT_EQ(t->SelectedButtonNu, 3);
  EXPECT_FLOAT_EQ(c.crane->bodyTorqueValue, 0);

  t->CraneMainBody_btnboolRight = true;
  rt.runFrames(1);
  // The second round starts at button 0 again, now with limits for arms 2, 3 and 4, so the same
  // motion can go further than before.
  EXPECT_EQ(t->SelectedButtonNu, 0);
  EXPECT_FLOAT_EQ(c.crane->arm2ForwardLimit, 7.3f);
  EXPECT_FLOAT_EQ(c.crane->arm3ForwardLimit, 3.f);
  EXPECT_FLOAT_EQ(c.crane->arm4ForwardLimit, 3.3f);
  c.crane->startOperating(5);
  for (int i = 0; i < 400 && t->SelectedButtonNu == 0; ++i) {
    steps(c, 1);
    rt.runFrames(1);
  }
  // In this round the step goes from 0 to 2, since the boom was already lowered in the first.
  EXPECT_EQ(t->SelectedButtonNu, 2);
  EXPECT_LE(c.arm4->transform().localPosition().x, 3.3f + 0.021f) << "no further than the second stage";

  // This flag ends the tutorial from whatever step it is at; one frame later the whole UI is
  // hidden.
  t->LevelCompleteBool = true;
  rt.runFrames(1);
  EXPECT_FALSE(t->isTutorial);
  EXPECT_FALSE(t->CraneUI->activeSelf());
}

// Two broken set-ups behave differently: an empty button list switches the tutorial off, while a
// list of empty references is logged and leaves it on.
TEST_F(Tutorial, BadGatingListsLogAndThePlayGoesOn) {
  CraneRig c = rig();
  Gate none;
  CraneTutorial* empty = tutorial(c, 0, none);
  EXPECT_TRUE(engine::Log::containsError("has no buttons"));
  EXPECT_FALSE(empty->isTutorial);

  Gate g;
  GameObject* ui = rt.createObject("Broken");
  ui->setActive(false);
  auto* t = ui->addComponent<CraneTutorial>();
  t->CraneUiButtons.resize(3);  // references that point nowhere
  t->craneController = c.crane;
  ui->setActive(true);
  // Several frames, so that the updates after the waking also meet the empty references.
  rt.runFrames(3);
  EXPECT_TRUE(engine::Log::containsError("misses 3 of its buttons"));
  EXPECT_TRUE(t->isTutorial);
}

TEST_F(Tutorial, RescueTutorialLightsOneButtonAtATime) {
  CraneUI record;
  // The hand has to be the button's first child, because the checks below reach it through
  // child(0). It starts hidden, so a visible hand is the tutorial's doing.
  auto button = [&](const char* name) {
    GameObject* go = rt.createObject(name);
    rt.createObject(std::string(name) + "Hand", &go->transform())->setActive(false);
    return go->addComponent<engine::Image>();
  };
  record.b_up = button("Up");
  record.b_down = button("Down");
  GameObject* host = rt.createObject("Tutorial");
  auto* t = host->addComponent<CustomCraneTutorial>();
  t->ActiveUpButton(true);
  EXPECT_TRUE(engine::Log::contains("No rescue crane buttons")) << "without the rescue interface it only logs";
  t->record = &record;
  // Up is lit first so that lighting Down has something to undo: afterwards only Down takes
  // touches, shows its hand and is the current button.
  t->ActiveUpButton(true);
  t->ActiveDownButton(true);
  EXPECT_FALSE(record.b_up->raycastTarget);
  EXPECT_FALSE(record.b_up->transform().child(0)->gameObject().activeSelf());
  EXPECT_TRUE(record.b_down->raycastTarget);
  EXPECT_TRUE(record.b_down->transform().child(0)->gameObject().activeSelf());
  EXPECT_EQ(record.currentActiveButton.get(), record.b_down.get());
  t->StopCraneController();
  EXPECT_TRUE(engine::Log::contains("No rescue crane"));
}

TEST_F(Tutorial, HintsOpenTheNextButtonsOnThePoses) {
  CraneRig c = rig();
  GameObject* go = rt.createObject("Hints");
  // Inactive until it hangs below the crane, because the script takes its arm from the crane it
  // sits on.
  go->setActive(false);
  auto* h = go->addComponent<CraneTutorialScript>();
  GameObject* extend = rt.createObject("Extend");
  h->lastARMfrwrd = extend->addComponent<engine::Button>();
  extend->setActive(false);
  go->transform().setParent(&c.root->transform());
  go->setActive(true);
  rt.runFor(0.5);
  EXPECT_EQ(h->Teleskop_arm1.get(), c.arm1) << "taken from the crane it sits on";
  // The press only starts the watching. The button opens on a later frame, once the pose fits.
  h->OnPointerDown_feetdown();
  rt.runFrames(2);
  EXPECT_FALSE(extend->activeSelf()) << "the boom is still up";
  setBoom(c, 5);
  rt.runFrames(1);
  EXPECT_TRUE(extend->activeSelf());
  EXPECT_FALSE(h->feetdowncheckTUT) << "it stops watching until the next press";
}

// ---- a crane level without a mission manager ----------------------------------------

TEST_F(Tutorial, LevelStartsTheCraneAndCountsEachLoadOnce) {
  CraneRig c = rig(false);
  // The two tags decide what counts: an object tagged as the claw picks the crate up, one tagged
  // as the destination takes it.
  auto crate = [&](const char* name) {
    GameObject* go = rt.createObject(name);
    auto* p = go->addComponent<CranePickable>();
    p->tagOfClaw = "craneHook";
    p->tagOfDestination = "Drop";
    return go;
  };
  GameObject* a = crate("A");
  GameObject* b = crate("B");
  GameObject* deck = rt.createObject("Deck");
  deck->tag = "Drop";
  GameObject* lv = rt.createObject("Level");
  auto* level = lv->addComponent<CraneMissionLevel>();
  level->loads = {a, b};
  // One deck serves both loads, so it stands in the list once for each.
  level->destinations = {deck, deck};
  int completed = 0;
  c.crane->onCompleteOperation.addListener([&] { ++completed; });
  for (GameObject* load : {a, b}) {
    auto* p = load->getComponent<CranePickable>();
    // Both pointers are captured by value, since the listener is called after this loop's variable
    // is gone.
    p->onPickup.addListener([level, load] { level->LoadPicked(load); });
    p->onDrop.addListener([level, load] { level->LoadDelivered(load); });
  }
  rt.runFrames(2);
  EXPECT_TRUE(c.crane->isInitiated) << "the level starts the crane's operation";
  EXPECT_EQ(c.crane->toPickup.get(), a);

  // The trigger is called directly instead of moving bodies. The hook has to come before the deck:
  // a crate is picked up first and dropped second.
  a->getComponent<CranePickable>()->triggerEntered(*c.hook);
  a->getComponent<CranePickable>()->triggerEntered(*deck);
  level->LoadDelivered(a);  // a second report of the same load
  EXPECT_EQ(level->Delivered, 1);
  // Had the repeated report been counted, two of two loads would seem delivered here and the task
  // would complete with crate B still waiting.
  EXPECT_EQ(completed, 0);
  b->getComponent<CranePickable>()->triggerEntered(*c.hook);
  b->getComponent<CranePickable>()->triggerEntered(*deck);
  EXPECT_EQ(level->Delivered, 2);
  EXPECT_EQ(completed, 1) << "the last load completes the crane's task";
  // A load outside the list, here a null one, is answered with an error line.
  level->LoadDelivered(nullptr);
  EXPECT_TRUE(engine::Log::containsError("does not list"));
}

// ---- the mission manager's crane path ----------------------------------------------

struct CranePath : missiontest::MissionsFixture {};

TEST_F(CranePath, ExtremeCraneLevelBringsTheCraneOutOnItsOwnRecord) {
  // Registered under the name that the scene below refers to as "@TestCrane".
  engine::Templates::add("TestCrane", {{"name", "TestCrane"}});
  scenes().provideScene("MissionTestLevel", missiontest::levelScene(false, 3));
  nlohmann::json scene = missiontest::gameplayScene({{"Crane", "@TestCrane"}});
  // Finds record e1 under Records and sets the crane flag on that one alone, so a manager that
  // reads the beginner record would bring out a truck.
  for (auto& o : scene["objects"])
    if (o.value("name", "") == "Records")
      for (auto& r : o["children"])
        if (r["id"] == "e1") r["components"][0]["CraneMode"] = true;
  // The mode, level and truck are stored before the scene loads, so the manager finds the choice
  // already made when it starts.
  keys::GameMode.set(1);
  keys::CurrentLevel.set(1);
  keys::TruckSelectDb.set(0);
  scenes().provideScene("BeginnerMode", scene);
  ASSERT_NE(scenes().loadSceneNow("BeginnerMode"), nullptr);
  // The level scene is added some frames after the main one; the loop waits for it, ten frames at
  // most.
  for (int i = 0; i < 10 && !gm().AdditiveLevelScript; ++i) rt.frame(1.0 / 60);
  rt.runFrames(3);
  EXPECT_TRUE(gm().CurrentCrane) << "beginner record 1 has no crane flag; the extreme one played has";
  EXPECT_FALSE(gm().CurrentTrucks);
}

}  // namespace

// ---- the gamepad on a crane button ------------------------------------------------------

namespace {

// Loads a canvas with one button and works it through the pad key alone. The counters show that a
// held key gives one press and its release one release.
TEST(CranePad, APadButtonHoldsItsScreenButtonWhileTheButtonIsInView) {
  engine::Log::setEcho(false);
  engine::Runtime rt;
  // All anchors sit at the canvas centre and the offsets run from -80 to 80, which makes a button
  // of 160 by 160 in the middle of the view.
  nlohmann::json button = {{"name", "RopeDown"},
                           {"components",
                            {{{"type", "RectTransform"},
                              {"anchorMin", {0.5, 0.5}},
                              {"anchorMax", {0.5, 0.5}},
                              {"offsetMin", {-80, -80}},
                              {"offsetMax", {80, 80}}},
                             {{"type", "Image"}},
                             {{"type", "Button"}},
                             {{"type", "CranePadButton"}, {"padKey", "gamepad a"}}}}};
  nlohmann::json scene = {{"objects",
                           {{{"name", "Canvas"},
                             {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                             {"children", {button}}}}}};
  rt.system<engine::SceneManager>().setBuildList({"PadTest"});
  rt.system<engine::SceneManager>().provideScene("PadTest", scene);
  ASSERT_NE(rt.system<engine::SceneManager>().loadSceneNow("PadTest"), nullptr);
  engine::GameObject* go = rt.find("Canvas/RopeDown");
  ASSERT_NE(go, nullptr);
  int downs = 0, ups = 0;
  auto* b = go->getComponent<engine::Button>();
  b->onPointerDown.addListener([&] { ++downs; });
  b->onPointerUp.addListener([&] { ++ups; });
  rt.runFrames(1);
  engine::Input::setKey("gamepad a", true);
  // The key is held for three frames and still counts as a single press.
  rt.runFrames(3);
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(b->isPressed());
  engine::Input::setKey("gamepad a", false);
  rt.runFrames(1);
  EXPECT_EQ(ups, 1);
  b->setInteractable(false);  // a gated button does not answer the pad either
  engine::Input::setKey("gamepad a", true);
  rt.runFrames(2);
  EXPECT_EQ(downs, 1);
  // Input is static and outlives this runtime, so the key is let go here and not left down for a
  // later test.
  engine::Input::setKey("gamepad a", false);
  rt.runFrames(1);
  engine::Log::setEcho(true);
}

}  // namespace
