// The animator: parameters and transitions, keyframed states, cross-fades,
// scene data, and what switching it off and on does.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneFile.h"

using namespace engine;

namespace {

// Linear easing keeps the expected values plain fractions: half way between two keys is half way
// between their values.
Vec3Key key(float time, glm::vec3 value) { return {time, value, Ease::Linear}; }

// With no arguments but the name this is a state that moves nothing. A length of 0 leaves the
// length to the tracks: "Opening" below passes 0, has its last key at 1 s, and stands at
// normalised time 0.5 after half a second.
AnimatorState state(std::string name, float length = 0, bool loop = false, std::vector<AnimTrack> tracks = {}) {
  AnimatorState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.tracks = std::move(tracks);
  return s;
}

// exitTime is in lengths of the from state, so 1 on a state of 0.5 s means half a second. When
// hasExitTime is false the conditions alone decide, and the transition can be taken on the very
// next frame.
AnimatorTransition transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              bool hasExitTime = false, float exitTime = 1) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.hasExitTime = hasExitTime;
  t.exitTime = exitTime;
  return t;
}

// The animator sits on Cage and Door is its child, so track paths are written from Cage downwards:
// "Door", "Door/Lamp". The pointers refer to objects made through rt and are only good while it
// lives.
class Animators : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // The log outlives a single test, so it is emptied here to keep one test's messages out of
    // another's.
    Log::clear();
    root = rt.createObject("Cage");
    door = rt.createObject("Door", &root->transform());
    anim = root->addComponent<Animator>();
  }
  float doorYaw() const { return door->transform().localEulerAngles().y; }
  Runtime rt;
  GameObject* root = nullptr;
  GameObject* door = nullptr;
  Animator* anim = nullptr;
};

TEST_F(Animators, ATriggerTakesItsTransitionOnceAndIsUsedUp) {
  anim->parameters = {{"Jump", AnimatorParameterType::Trigger, 0}};
  anim->states = {state("Idle"), state("Jump", 0.5f)};
  // Going up needs the trigger. Coming back has no condition and waits for the exit time, 1 x 0.5
  // s.
  anim->transitions = {transition("Idle", "Jump", {{"Jump", AnimatorConditionMode::If, 0}}),
                       transition("Jump", "Idle", {}, true, 1.f)};
  // Frames with the trigger unset must leave the animator in its first state.
  rt.runFrames(3);
  EXPECT_EQ(anim->currentState(), "Idle");

  anim->SetTrigger("Jump");
  // A trigger that is set but not yet used reads as true, which lets the check after the frame see
  // it being consumed.
  EXPECT_TRUE(anim->GetBool("Jump"));
  rt.frame(kFrameSeconds);
  EXPECT_EQ(anim->currentState(), "Jump");
  EXPECT_FALSE(anim->GetBool("Jump")) << "taking the transition used the trigger up";

  // Jump is entered during the frame above, so its 0.5 s ends within this run. The extra frame
  // absorbs rounding in the summed frame times.
  rt.runFor(0.5 + kFrameSeconds);
  EXPECT_EQ(anim->currentState(), "Idle") << "left at its exit time";
  rt.runFor(1.0);
  EXPECT_EQ(anim->currentState(), "Idle") << "the trigger does not fire twice";
}

// Each row gives a parameter one value and checks whether a single frame takes the transition. The
// rows at the threshold itself fix the edge: Greater with 2 against 2 must not move, Equals with 2
// against 2 must.
TEST_F(Animators, ConditionsCompareParametersWithThresholds) {
  struct Case {
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold, value;
    bool moves;
  } cases[] = {
      {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 1, true},
      {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
      {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
      {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 3, true},
      {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 2, false},
      {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2, 2, true},
      {AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 2, 2, false},
      {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.4f, true},
      {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " value " << c.value);
    // A new object for each row means that no state or parameter carries over from the row before.
    // The earlier ones stay in the runtime but are not looked at again.
    auto* a = rt.createObject("Forklift")->addComponent<Animator>();
    a->parameters = {{"p", c.type, 0}};
    a->states = {state("Down"), state("Up")};
    a->transitions = {transition("Down", "Up", {{"p", c.mode, c.threshold}})};
    // The setter has to match the declared type, so the float in the table is turned into a bool
    // or an int first. The parameter starts at 0, and the value is set before the first frame
    // evaluates the condition.
    if (c.type == AnimatorParameterType::Bool) a->SetBool("p", c.value != 0);
    else if (c.type == AnimatorParameterType::Int) a->SetInteger("p", static_cast<int>(c.value));
    else a->SetFloat("p", c.value);
    rt.frame(kFrameSeconds);
    EXPECT_EQ(a->currentState(), c.moves ? "Up" : "Down");
  }
}

TEST_F(Animators, AStateKeyframesMoveItsObjectsAndSwitchThemOnAndOff) {
  AnimTrack swing;
  swing.path = "Door";
  // Both curves span one second, so the elapsed seconds are also the fraction: at 0.5 s the yaw is
  // 45 degrees and z is 1.
  swing.rotation = {key(0, {0, 0, 0}), key(1, {0, 90, 0})};
  swing.position = {key(0, {0, 0, 0}), key(1, {0, 0, 2})};
  AnimTrack light;
  light.path = "Door/Lamp";
  // Active keys step and do not blend: the lamp keeps the value of the last key passed, on at 0.5
  // s and off from 0.75 s.
  light.active = {{0, true}, {0.75f, false}};
  GameObject* lamp = rt.createObject("Lamp", &door->transform());
  anim->states = {state("Closed"), state("Opening", 0, false, {swing, light})};
  // Play goes straight to the state, so this test needs no transitions or parameters.
  anim->Play("Opening");

  rt.runFor(0.5);
  EXPECT_NEAR(doorYaw(), 45.f, 0.5f);
  EXPECT_NEAR(door->transform().localPosition().z, 1.f, 0.02f);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.02f);
  EXPECT_TRUE(lamp->activeSelf());

  // This makes 1.5 s in all. The pose is held at the last key, while the normalised time goes on
  // to 1.5 / 1.
  rt.runFor(1.0);
  EXPECT_NEAR(doorYaw(), 90.f, 1e-3f) << "a non-looping state holds its last pose";
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_NEAR(anim->normalizedTime(), 1.5f, 0.02f) << "normalised time counts on past the end";
}

TEST_F(Animators, ACrossFadeBlendsFromThePoseOfTheMomentAndEndsInTheNewState) {
  AnimTrack wide;
  wide.path = "Door";
  // A single key gives a constant pose, so any change in yaw during the fade comes from the blend
  // weight alone.
  wide.rotation = {key(0, {0, 80, 0})};
  anim->states = {state("Shut"), state("Wide", 2.f, true, {wide})};
  // Shut gets to run first, so the fade has a current pose to start from: the door at yaw 0.
  rt.runFrames(2);

  anim->CrossFade("Wide", 0.5f);
  // The target counts as the current state from the moment of the call, not from the end of the
  // fade. isInTransition tells the two phases apart.
  EXPECT_EQ(anim->currentState(), "Wide");
  // Half of the 0.5 s fade has passed, so the yaw is half way from 0 to 80. One frame is worth
  // about 2.7 degrees here, so the tolerance of 1.5 catches a fade that is a frame early or late.
  rt.runFor(0.25);
  EXPECT_TRUE(anim->isInTransition());
  EXPECT_NEAR(doorYaw(), 40.f, 1.5f);
  rt.runFor(0.25 + kFrameSeconds);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentState(), "Wide");
  EXPECT_NEAR(doorYaw(), 80.f, 1e-3f);
}

TEST_F(Animators, SwitchingOnAgainStartsOverUnlessTheStateIsKept) {
  anim->parameters = {{"Open", AnimatorParameterType::Bool, 0}};
  anim->states = {state("Closed"), state("Open")};
  anim->transitions = {transition("Closed", "Open", {{"Open", AnimatorConditionMode::If, 0}})};
  anim->SetBool("Open", true);
  rt.frame(kFrameSeconds);
  ASSERT_EQ(anim->currentState(), "Open");

  // No frame runs between switching off and on, so the checks see what reactivation itself does.
  // The parameter has to fall back to its initial value along with the state, or the next frame
  // would take the transition to Open again.
  root->setActive(false);
  root->setActive(true);
  EXPECT_EQ(anim->currentState(), "Closed");
  EXPECT_FALSE(anim->GetBool("Open"));

  anim->keepStateOnDisable = true;
  // The parameter is still false, so only Play can have put the animator in Open. This time the
  // component is switched off and not its object, which covers the other way of disabling it.
  anim->Play("Open");
  anim->setEnabled(false);
  anim->setEnabled(true);
  EXPECT_EQ(anim->currentState(), "Open");
}

TEST(AnimatorScenes, StatesAndTransitionsComeFromSceneDataAndUnknownNamesAreLoggedOnce) {
  Runtime rt;
  Log::setEcho(false);
  Log::clear();
  auto doc = json::parse(R"({"objects": [{"name": "Cage", "components": [{"type": "Animator",
      "defaultState": "Closed",
      "parameters": [{"name": "cageopen", "type": "Trigger"}],
      "states": [{"name": "Closed"},
                 {"name": "Opening", "tracks": [{"path": "Door", "rotation": [
                    {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0], "ease": "InOutSine"}]}]}],
      "transitions": [{"from": "", "to": "Opening", "conditions": [{"parameter": "cageopen", "mode": "If"}]}]}],
    "children": [{"name": "Door"}]}]})");
  BuiltTree t = buildScene(doc, "cage.scene.json");
  // The message is evaluated only when the check fails, so errors.front() is not called on the
  // empty list of a good scene.
  ASSERT_TRUE(t.ok()) << t.errors.front();
  // Ownership of the built objects moves to the runtime here. The lookups by path below go through
  // rt and so must come after it.
  rt.adoptRoots(std::move(t.roots), rt.createScene("Cage"));
  auto* anim = rt.find("Cage")->getComponent<Animator>();
  ASSERT_NE(anim, nullptr);

  anim->SetTrigger("cageopen");
  // InOutSine is symmetric and gives exactly 0.5 at its middle, so 45 degrees is due. The curve is
  // steepest there, about 2.4 degrees a frame, so the tolerance of 1 would notice if the
  // transition frame were not allowed for.
  rt.runFor(0.5 + 1.0 / 60);  // the first frame takes the transition
  EXPECT_EQ(anim->currentState(), "Opening");
  EXPECT_NEAR(rt.find("Cage/Door")->transform().localEulerAngles().y, 45.f, 1.f) << "half way along an in-out ease";

  // The underscore makes this a name that no state has. It is asked for twice to show that the
  // second request adds no log line.
  anim->Play("cage_open");
  anim->Play("cage_open");
  anim->SetBool("missing", true);
  size_t reports = 0;
  // The comparison adds 1 for each line that mentions the name.
  for (const auto& l : Log::lines()) reports += l.text.find("cage_open") != std::string::npos;
  EXPECT_EQ(reports, 1u);
  EXPECT_TRUE(Log::containsError("no parameter \"missing\""));
  // The failed calls must not have disturbed the state that was playing.
  EXPECT_EQ(anim->currentState(), "Opening");
}

}  // namespace
