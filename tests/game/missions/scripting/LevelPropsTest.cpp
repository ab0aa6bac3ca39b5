// Timed props, police lights, the crane-hook trigger, the wheel collider
// switch and the rotators.
#include "ScriptingTestKit.h"

#include <functional>

#include "engine/core/Transform.h"
#include "game/missions/scripting/Rotators.h"
#include "game/missions/scripting/SceneTriggers.h"
#include "game/missions/scripting/TimedHelpers.h"

using scriptingtest::ScriptingTest;

namespace {

using Props = ScriptingTest;

TEST_F(Props, TimedPropsGoOffOrAreDestroyedAtTheirTime) {
  struct Case {
    const char* component;
    // A function instead of a type, so that a row can also set fields on what it adds, as
    // HideObjectsWithTime does with its 4 s.
    std::function<void(engine::GameObject&)> add;
    double seconds;
    bool destroyed;
  };
  const Case cases[] = {
      {"CrashMsgDisable", [](engine::GameObject& g) { g.addComponent<CrashMsgDisable>(); }, 3.5, false},
      {"DisableExtremeInfo", [](engine::GameObject& g) { g.addComponent<DisableExtremeInfo>(); }, 2.5, false},
      {"HeadLightDisable", [](engine::GameObject& g) { g.addComponent<HeadLightDisable>(); }, 1.5, false},
      {"HidingObjects", [](engine::GameObject& g) { g.addComponent<HidingObjects>(); }, 5, false},
      {"HideObjectsWithTime", [](engine::GameObject& g) { g.addComponent<HideObjectsWithTime>()->Timetohide = 4; }, 4,
       false},
      {"DestroyObject", [](engine::GameObject& g) { g.addComponent<DestroyObject>(); }, 6.5, true},
      {"SelfDestroyScript", [](engine::GameObject& g) { g.addComponent<SelfDestroyScript>(); }, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // Set up asleep, as a scene file is, so the fields are in before it wakes.
    engine::GameObject* go = make(c.component, false);
    c.add(*go);
    // Time counts from here, when the object wakes, not from its creation.
    go->setActive(true);
    // The reference goes empty when the object is destroyed. The plain pointer dangles from then
    // on, so the rows that destroy their object must look at ref alone.
    engine::Ref<engine::GameObject> ref(go);
    // Checks a tenth of a second before and after the due time: 3.4 s and 3.6 s for
    // CrashMsgDisable.
    play(c.seconds - 0.1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(go->activeSelf());
    play(0.2);
    if (c.destroyed) EXPECT_FALSE(ref);
    else EXPECT_FALSE(go->activeSelf());
  }
}

TEST_F(Props, AMessageShownAgainGetsItsFullTime) {
  // Hidden by something else after one second, shown again two seconds later:
  // the call asked for in the first showing must not cut the second one short.
  engine::GameObject* crash = make("Crash");
  crash->addComponent<CrashMsgDisable>();
  engine::GameObject* hint = make("Hint");
  hint->addComponent<HidingObjects>();
  play(1);
  crash->setActive(false);
  hint->setActive(false);
  play(2);
  crash->setActive(true);
  hint->setActive(true);
  // The second showing began at 3 s, and it is now 6.3 s. The calls from the first showing would
  // have come at 3.5 s for the crash message and at 5 s for the hint, so either one would have
  // hidden its object by now.
  play(3.3);
  EXPECT_TRUE(crash->activeSelf());
  EXPECT_TRUE(hint->activeSelf());
  // 3.6 s into the second showing, past the crash message's 3.5 s but short of the hint's 5 s; the
  // next step reaches 5.1 s.
  play(0.3);
  EXPECT_FALSE(crash->activeSelf());
  EXPECT_TRUE(hint->activeSelf());
  play(1.5);
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(Props, DisplayMsgShowsItsMessageToTheFirstTruckOnly) {
  engine::GameObject* msg = make("Msg");
  auto* d = make("Zone")->addComponent<DisplayMsg>();
  d->Msg = msg;
  // The message is visible when made, so this first frame is where the component hides it.
  rt.frame(1.0 / 60);
  EXPECT_FALSE(msg->activeSelf());
  d->onTriggerEnter(*tagged("Car", "Traffic"));
  EXPECT_FALSE(msg->activeSelf());
  d->onTriggerEnter(*tagged("Truck", "PlayerTruck"));
  // Gives the component a frame to remove itself. The zone object stays and can still be found;
  // only its DisplayMsg is gone, so a later truck finds nothing to trigger.
  rt.frame(1.0 / 60);
  EXPECT_TRUE(msg->activeSelf());
  EXPECT_EQ(rt.find("Zone")->getComponent<DisplayMsg>(), nullptr);
}

TEST_F(Props, PoliceLightsAlternateAtTheirRates) {
  // Takes any component type, because the two light classes are set up alike through members of
  // the same names.
  auto lights = [&](auto* c, bool red, bool blue) {
    c->RedLight = make("Red", red);
    c->BlueLight = make("Blue", blue);
    return c;
  };
  // The starting lights differ on purpose: this one begins with blue lit, the next begins with
  // both off and must start by itself, and the last shows that sirens with both off stay dark.
  auto* sirens = lights(make("Sirens")->addComponent<PoliceLightSirens>(), false, true);
  auto* control = lights(make("Control")->addComponent<ControllingPoliceLights>(), false, false);
  auto* dark = lights(make("Dark")->addComponent<PoliceLightSirens>(), false, false);
  play(0.15);  // the lights every 0.1 s have turned once, the sirens not yet
  EXPECT_TRUE(sirens->BlueLight->activeSelf());
  EXPECT_TRUE(control->RedLight->activeSelf());
  // At 0.25 s the faster lights have turned twice, at 0.1 and 0.2 s, and show blue, while the
  // sirens have turned once and show red.
  play(0.1);
  EXPECT_TRUE(sirens->RedLight->activeSelf());
  EXPECT_FALSE(sirens->BlueLight->activeSelf());
  EXPECT_FALSE(control->RedLight->activeSelf());
  EXPECT_TRUE(control->BlueLight->activeSelf());
  // At 0.45 s the sirens have turned a second time and are back at blue.
  play(0.2);
  EXPECT_FALSE(sirens->RedLight->activeSelf());
  EXPECT_TRUE(sirens->BlueLight->activeSelf());
  // With both lights off the sirens never start.
  EXPECT_FALSE(dark->RedLight->activeSelf());
  EXPECT_FALSE(dark->BlueLight->activeSelf());
}

TEST_F(Props, CraneHookTriggerRaisesItsEventOnceAndGoes) {
  struct Case {
    const char* what;
    const char* tag;
    bool withEvent;
    int raised;
    // Whether the trigger switches itself off; it must do so for the hook even when nobody listens
    // to the event.
    bool goes;
  };
  const Case cases[] = {{"the hook, with an event", "craneHook", true, 1, true},
                        {"the hook, no event", "craneHook", false, 0, true},
                        {"something else", "Player", true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new trigger for each row, since one that has fired is switched off.
    engine::GameObject* go = make("Drop");
    auto* t = go->addComponent<CustomTriggerEvent>();
    int raised = 0;
    // The listener holds raised by reference, so the event may fire only within this pass of the
    // loop.
    if (c.withEvent) t->TriggerEvent.addListener([&] { ++raised; });
    t->onTriggerEnter(*tagged("Other", c.tag));
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(go->activeSelf(), !c.goes);
  }
}

// Switching off covers wheels and markers, switching on brings back the wheels alone: a marker
// once hidden stays hidden.
TEST_F(Props, CollidersSwitchTheWheelsOffWithTheMarkersAndOnAgainWithoutThem) {
  auto* c = make("Vehicle")->addComponent<Colliders>();
  std::vector<engine::Collider*> wheels;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* w = make("Wheel" + std::to_string(i));
    wheels.push_back(w->addComponent<engine::SphereCollider>());
    // The component is given the wheel objects and not their colliders, so it has to find each
    // collider itself; the test keeps the colliders only to read their state.
    c->Wheels.push_back(w);
  }
  c->PointArrow = make("Arrow");
  c->GreenCollider = make("Green");
  c->ColliderOff();
  for (auto* w : wheels) EXPECT_FALSE(w->enabled());
  EXPECT_FALSE(c->PointArrow->activeSelf());
  EXPECT_FALSE(c->GreenCollider->activeSelf());
  c->ColliderOn();
  for (auto* w : wheels) EXPECT_TRUE(w->enabled());
  EXPECT_FALSE(c->GreenCollider->activeSelf());
  c->PointArrow.reset();
  c->ColliderOff();  // no arrow set: no fault
  // Reads the log because a fault inside the call would be reported there and not thrown into the
  // test.
  EXPECT_FALSE(engine::Log::contains("Exception"));
}

// Thirty frames at 2 degrees each give 60 for the sign. The turntable reaches 60 in half a second,
// so its default speed is 120 degrees a second, and the drum turns 30 * 0.5 = 15 about its x axis.
TEST_F(Props, RotatorsTurnByTheFrameOrByTheSecond) {
  auto* perFrame = make("Sign")->addComponent<RotateObjects>();
  perFrame->y = 2;
  auto* aboutUp = make("Turntable")->addComponent<rotaion>();
  auto* aboutRight = make("Drum")->addComponent<rotaion1>();
  aboutRight->rotationSpeed = 30;
  // Both the number of frames and their length are fixed, since one rotator depends on the count
  // and the other two on the time.
  rt.runFrames(30, 1.0 / 60);  // half a second
  EXPECT_NEAR(perFrame->transform().localEulerAngles().y, 60, 1e-3);
  EXPECT_NEAR(aboutUp->transform().localEulerAngles().y, 60, 1e-2);
  EXPECT_NEAR(aboutRight->transform().localEulerAngles().x, 15, 1e-2);
}

}  // namespace
