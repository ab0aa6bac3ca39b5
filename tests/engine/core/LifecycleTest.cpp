// The order and the rules of the frame's callbacks.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"

using namespace engine;
using enginetest::entries;
using enginetest::journal;
using enginetest::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal and the log are shared by the whole process, so what an earlier test left there
    // has to go first.
    journal().clear();
    Log::clear();
    Log::setEcho(false);
  }
  Runtime rt;
};

// Recorder that is disabled before it ever wakes: awake must still run.
class StartsDisabled : public Recorder {
 public:
  StartsDisabled() {
    // Both are set in the constructor because awake already runs inside addComponent, too early
    // for the caller to change the label or switch the component off.
    setEnabled(false);
    label = "a";
  }
};

TEST_F(Lifecycle, AwakeRunsWhileDisabledAndStartWaitsForEnable) {
  GameObject* go = rt.createObject("A");
  auto* r = go->addComponent<StartsDisabled>();
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake"}));
  rt.runFrames(3);
  EXPECT_TRUE(entries(".start").empty());
  EXPECT_TRUE(entries(".update").empty());
  // From here two frames run: start comes once, before the first of them updates, and update comes
  // in both.
  r->setEnabled(true);
  rt.runFrames(2);
  EXPECT_EQ(entries(".start").size(), 1u);
  EXPECT_EQ(entries(".update").size(), 2u);
  // start came before the first update
  auto it = std::find(journal().begin(), journal().end(), "a.start");
  // The counts checked above make sure that both entries exist, so neither search returns end().
  auto up = std::find(journal().begin(), journal().end(), "a.update");
  EXPECT_LT(it, up);
}

TEST_F(Lifecycle, OneFrameRunsThePhasesInOrder) {
  GameObject* go = rt.createObject("A");
  enginetest::addRecorder(go, "a");
  // Drops the awake and onEnable notes, which were written inside addComponent.
  journal().clear();
  rt.frame(0.02);  // exactly one fixed step
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate"}))
      << "a newcomer gets no fixedUpdate before it has started";
  journal().clear();
  rt.frame(0.02);
  // Once the component has started, the fixed step comes ahead of update in the same frame.
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(Lifecycle, DeactivationCascadesAndStopsUpdates) {
  GameObject* parent = rt.createObject("P");
  GameObject* child = rt.createObject("C", &parent->transform());
  GameObject* grandchild = rt.createObject("G", &child->transform());
  enginetest::addRecorder(parent, "p");
  enginetest::addRecorder(child, "c");
  auto* g = enginetest::addRecorder(grandchild, "g");
  // Disabled on its own before the journal is cleared, so its own onDisable is not mistaken for
  // part of the cascade.
  g->setEnabled(false);
  rt.runFrames(1);
  journal().clear();

  parent->setActive(false);
  // The callbacks run inside setActive, parent before child; no frame is needed in between.
  EXPECT_EQ(journal(), (std::vector<std::string>{"p.onDisable", "c.onDisable"}))
      << "a disabled component gets no onDisable";
  EXPECT_FALSE(grandchild->activeInHierarchy());
  journal().clear();
  rt.runFrames(3);
  EXPECT_TRUE(journal().empty());

  parent->setActive(true);
  // Switching back on brings onEnable only to components that are themselves enabled, so "g" stays
  // silent, and awake does not come again.
  EXPECT_EQ(journal(), (std::vector<std::string>{"p.onEnable", "c.onEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenFirstActivated) {
  GameObject* go = rt.createObject("A");
  // Must come before the recorder is added: on an active object awake would run at once. The wait
  // also lets the label be set in time, so the notes read "a" and not the default.
  go->setActive(false);
  enginetest::addRecorder(go, "a");
  EXPECT_TRUE(journal().empty());
  go->setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake", "a.onEnable"}));
  // A second round of off and on repeats onEnable but not awake.
  go->setActive(false);
  go->setActive(true);
  EXPECT_EQ(entries(".awake").size(), 1u);
}

TEST_F(Lifecycle, SceneOrderIsDepthFirstAndComponentOrderWithinObjects) {
  GameObject* a = rt.createObject("A");
  GameObject* b = rt.createObject("B");
  GameObject* a1 = rt.createObject("A1", &a->transform());
  // Recorders are added in another order than the scene's, b before a, so the expected result can
  // only come from walking the hierarchy: A with both its components, then its child A1, then B.
  enginetest::addRecorder(b, "b");
  enginetest::addRecorder(a, "a");
  enginetest::addRecorder(a1, "a1");
  enginetest::addRecorder(a, "a2");  // second component on A
  rt.runFrames(2);
  const std::vector<std::string> once{"a.update", "a2.update", "a1.update", "b.update"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(entries(".update"), twice);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* go = rt.createObject("A");
  GameObject* child = rt.createObject("C", &go->transform());
  enginetest::addRecorder(go, "a");
  enginetest::addRecorder(child, "c");
  rt.runFrames(1);
  journal().clear();
  // A Ref turns false when its object is gone. The raw pointer does not, so go must not be used
  // after the next frame.
  Ref<GameObject> ref(go);
  destroy(go);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  rt.frame(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt.find("A"), nullptr);
  // The child goes with its parent, and the parent hears of it first.
  EXPECT_EQ(entries(".onDestroy"), (std::vector<std::string>{"a.onDestroy", "c.onDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyUsesGameTime) {
  GameObject* go = rt.createObject("A");
  Ref<GameObject> ref(go);
  destroy(go, 1.0f);
  // The checks at 0.9 s and 1.1 s leave a margin on both sides of the delay of one second.
  rt.runFor(0.9);
  EXPECT_TRUE(ref);
  rt.runFor(0.2);
  EXPECT_FALSE(ref);
}

// Throws from update; the next components must still run in the same frame.
class Thrower : public Component {
 public:
  Ref<GameObject> target;
  // Nothing is thrown by hand: reaching through a Ref whose object has been destroyed raises
  // MissingReferenceException.
  void update() override { target->setActive(true); }
};

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  GameObject* doomed = rt.createObject("Doomed");
  GameObject* a = rt.createObject("A");
  GameObject* b = rt.createObject("B");
  a->addComponent<Thrower>()->target = doomed;
  enginetest::addRecorder(b, "b");
  destroy(doomed);
  // The target still exists while this frame updates, so Thrower succeeds here and first throws in
  // the frame after.
  rt.frame(1.0 / 60);  // doomed goes at the end of this frame
  journal().clear();
  rt.frame(1.0 / 60);
  EXPECT_TRUE(Log::containsError("Exception: MissingReferenceException"));
  // The log line names the component type, the callback and the object.
  EXPECT_TRUE(Log::containsError("Thrower.update on 'A'"));
  // B comes after A in the scene, so its update shows that the phase went on past the exception.
  EXPECT_EQ(entries(".update"), (std::vector<std::string>{"b.update"}));
}

TEST_F(Lifecycle, FixedStepsFollowAccumulatedGameTime) {
  GameObject* go = rt.createObject("A");
  enginetest::addRecorder(go, "a");
  // Uses up the first frame, in which a newcomer gets no fixed step, and leaves 0.01 s in hand.
  // That remainder and rounding are why the count below may be off by one.
  rt.frame(0.01);  // start
  journal().clear();
  // 60 frames of 1/60 s = 1 s of game time = 50 fixed steps of 0.02 s.
  rt.runFrames(60);
  EXPECT_NEAR(static_cast<double>(entries(".fixedUpdate").size()), 50.0, 1.0);
  journal().clear();
  // With a scale of zero no game time builds up, so no fixed step falls due, while unscaled time
  // still moves.
  Time::setTimeScale(0);
  rt.runFrames(30);
  EXPECT_TRUE(entries(".fixedUpdate").empty());
  EXPECT_EQ(Time::deltaTime(), 0.f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.f);
}

TEST_F(Lifecycle, ReparentingKeepsOrDropsTheWorldPose) {
  GameObject* p = rt.createObject("P");
  p->transform().setPosition({10, 0, 0});
  // A yaw of 90 degrees turns the parent's forward axis from +Z to +X.
  p->transform().setEulerAngles({0, 90, 0});
  GameObject* c = rt.createObject("C");
  c->transform().setPosition({0, 0, 5});

  c->transform().setParent(&p->transform(), true);
  EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(0, 0, 5)), 0.f, 1e-4f);

  // Keeping the world pose while leaving the parent makes the local position (0, 0, 5) again,
  // which the next call needs as its starting point.
  c->transform().setParent(nullptr, true);
  c->transform().setParent(&p->transform(), false);  // keeps local (0,0,5): 5 ahead of P, which faces +X
  // The parent's x of 10 plus 5 along its forward axis gives 15.
  EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(15, 0, 0)), 0.f, 1e-4f);
  EXPECT_EQ(&c->transform(), p->transform().child(0));
}

}  // namespace

namespace {

// Switches another component off (or its object) from its own update.
class Switcher : public Component {
 public:
  // Null means there is nothing to switch off. The pointers are raw, so a test must clear them
  // before a victim is destroyed.
  Component* victim = nullptr;
  GameObject* victimObject = nullptr;
  void update() override {
    if (victim) victim->setEnabled(false);
    if (victimObject) victimObject->setActive(false);
  }
};

// Overrides a single callback, so it should be called in that phase and no other.
class LateOnly : public Component {
 public:
  int late = 0;
  void lateUpdate() override { ++late; }
};

TEST_F(Lifecycle, ComponentsSwitchedOffEarlierInAPhaseAreNotCalledLaterInIt) {
  GameObject* a = rt.createObject("A");
  GameObject* b = rt.createObject("B");
  GameObject* c = rt.createObject("C");
  auto* sw = a->addComponent<Switcher>();
  auto* rb = enginetest::addRecorder(b, "b");
  enginetest::addRecorder(c, "c");
  // The first frame runs without victims, so that all three components have started before the
  // switching begins.
  rt.frame(1.0 / 60);
  journal().clear();
  sw->victim = rb;
  sw->victimObject = c;
  // A comes first in the scene, so its update switches B and C off before their turn in the same
  // phase.
  rt.frame(1.0 / 60);
  EXPECT_TRUE(entries(".update").empty());
  EXPECT_TRUE(entries(".lateUpdate").empty());
  // Without this, Switcher would switch both off again in the next frame.
  sw->victim = nullptr;
  sw->victimObject = nullptr;
  rb->setEnabled(true);
  c->setActive(true);
  journal().clear();
  rt.frame(1.0 / 60);
  EXPECT_EQ(entries(".update"), (std::vector<std::string>{"b.update", "c.update"}));
}

TEST_F(Lifecycle, EachPhaseCallsOnlyWhatATypeOverridesAndKeepsDoingSo) {
  GameObject* a = rt.createObject("A");
  auto* late = a->addComponent<LateOnly>();
  for (int i = 0; i < 10; ++i) {
    // Off for i = 1, 4 and 7, which leaves seven of the ten frames. Going on and off again and
    // again checks that the component returns to its phase each time.
    late->setEnabled(i % 3 != 1);
    rt.frame(1.0 / 60);
  }
  EXPECT_EQ(late->late, 7);
}

}  // namespace

namespace {

// Type searches keep their last answer only while nothing they depend on
// changes: each step changes one thing and the search must see it.
struct Marker : Component {};
// Derived from Marker, so a search for Marker must find it as well.
struct OtherMarker : Marker {};

TEST_F(Lifecycle, TypeSearchesFollowEveryChangeOfTheScene) {
  GameObject* a = rt.createObject("A");
  GameObject* b = rt.createObject("B");
  GameObject* child = rt.createObject("Child", &b->transform());
  Marker* ma = a->addComponent<Marker>();
  // Puts a space after each name, hence the trailing space in the expected texts. Names come in
  // the order the search returns them.
  auto names = [&](bool includeInactive = false) {
    std::string out;
    for (Marker* m : rt.findObjectsOfType<Marker>(includeInactive)) out += m->gameObject().name + " ";
    return out;
  };
  EXPECT_EQ(names(), "A ");
  child->addComponent<OtherMarker>();
  EXPECT_EQ(names(), "A Child ") << "a component added";
  // Child stays active itself but drops out because its parent is off; a search that includes
  // inactive objects still finds it.
  b->setActive(false);
  EXPECT_EQ(names(), "A ") << "an object switched off";
  EXPECT_EQ(names(true), "A Child ");
  b->setActive(true);
  child->transform().setParent(nullptr);
  // Child has just become a root, so index 0 places it before A, and the search follows the new
  // order.
  child->transform().setSiblingIndex(0);
  EXPECT_EQ(names(), "Child A ") << "moved to the front";
  EXPECT_EQ(rt.findObjectOfType<Marker>(), child->getComponent<Marker>());
  rt.destroy(ma);
  // A destroyed component or object leaves at the end of the frame, so one has to run before the
  // next search.
  rt.frame(1.0 / 60);
  EXPECT_EQ(names(), "Child ") << "a component destroyed";
  rt.destroy(child);
  rt.frame(1.0 / 60);
  EXPECT_EQ(names(), "") << "an object destroyed";
  EXPECT_EQ(rt.findObjectOfType<OtherMarker>(), nullptr);
}

}  // namespace
