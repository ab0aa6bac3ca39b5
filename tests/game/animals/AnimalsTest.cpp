// The animals: tranquiliser hits and the sleep sequence, the named actions,
// the jumps, the elephant's stop and the roaming walker.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/DollyCart.h"
#include "engine/kits/Rifle.h"
#include "engine/kits/RifleScore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"
#include "game/animals/AnimalController.h"
#include "game/animals/AnimalRescueLink.h"
#include "game/animals/ArcJump.h"
#include "game/animals/DamageManager.h"
#include "game/animals/ElephantController.h"
#include "game/animals/Enemy.h"
#include "game/animals/GorillaAnimationController.h"
#include "game/animals/LionJump.h"

using namespace engine;

namespace {
// The rescue mode as the animals see it: a level count, messages, a bar, two sources.
struct FakeRescue : AnimalRescueHost, AnimalRescueUi, AnimalRescueLevel {
  // The animals still awake. A test sets it by hand, and the code under test reads and lowers it
  // through animalCount and setAnimalCount.
  int count = 0;
  bool asleep = false;
  std::vector<double> sleepSequences;  // game times CallOnSleepEvent ran
  std::vector<std::string> messages;
  int completions = 0;
  Image* bar = nullptr;
  AudioSource *voice = nullptr, *hit = nullptr;
  // While this is false currentRescueLevel returns null, which is how a test shows the animals a
  // scene with no level in progress.
  bool levelRunning = true;

  // Builds the bar and both sources before publishing the fake through the two static current
  // pointers. Declare it after the Runtime: locals are destroyed in reverse order, so the pointers
  // are cleared while the scene objects still exist.
  explicit FakeRescue(Runtime& rt) {
    GameObject* ui = rt.createObject("Health");
    bar = ui->addComponent<Image>();
    voice = rt.createObject("AnimalVoice")->addComponent<AudioSource>();
    hit = rt.createObject("AnimalHit")->addComponent<AudioSource>();
    // Gives the hit source a clip of its own, so that the tests can count struck animals by
    // counting this clip in the AudioLog.
    hit->clip = AudioClips::get("ui8");
    AnimalRescueHost::current = this;
    AnimalRescueUi::current = this;
  }
  // Clears both statics, because the fake lives on a test's stack and the next test would
  // otherwise find a dangling host.
  ~FakeRescue() override {
    AnimalRescueHost::current = nullptr;
    AnimalRescueUi::current = nullptr;
  }
  // The fake is its own level, so the same counters serve all three interfaces.
  AnimalRescueLevel* currentRescueLevel() override { return levelRunning ? this : nullptr; }
  AudioSource* animal_AD() override { return voice; }
  AudioSource* animalHit_Ad() override { return hit; }
  void ShowMsg(const std::string& text) override { messages.push_back(text); }
  void ShowCompleteNotification() override { ++completions; }
  Image* animalHealth() override { return bar; }
  int animalCount() const override { return count; }
  void setAnimalCount(int c) override { count = c; }
  void setAnimalSleep(bool a) override { asleep = a; }
  void CallOnSleepEvent() override { sleepSequences.push_back(Time::time()); }
};

// An animal with a damage component whose On_Death sends the sleep message.
DamageManager* animal(Runtime& rt, const std::string& name, int hp, float sleepDelay = 0.5f, bool bound = true) {
  // The On_Death listener captures the component that holds it, so the raw pointer lasts as long
  // as the listener does. With bound set to false the event stays empty, which is a case of its
  // own in the tests below.
  GameObject* go = rt.createObject(name);
  go->addComponent<BoxCollider>();
  auto* dm = go->addComponent<DamageManager>();
  dm->hp = hp;
  if (bound) dm->On_Death.addListener([dm, sleepDelay] { dm->SendSleepMsg(sleepDelay); });
  return dm;
}

// Hears the "OnHit" message a struck animal sends to its own object.
class HitListener : public Component {
 public:
  int hits = 0;
  void OnHit() { ++hits; }
  // Registers the method under its text name, since the message arrives by name and not through a
  // C++ call.
  static void reflect(Reflector<HitListener>& r) { r.method("OnHit", &HitListener::OnHit); }
};
REGISTER_COMPONENT(HitListener)

const char* kTooBig = "Animal is too Big Take one more Shot";
// Both texts are compared word for word with what the game shows, so a change of wording there
// must be repeated here.
const char* kNext = "Nice Shot Shoot other one now";
}  // namespace

// Traces hit points through three darts of 40: 100, 60, 20, -20. The first two calls return false
// and show the "too big" message, the third returns true. The zebra is there so that the bar has a
// second animal it could wrongly follow.
TEST(DamageManager, DartsOfFortyTakeThreeHitsOnAHundredAndTheBarFollowsTheAnimalStruckLast) {
  Runtime rt;
  FakeRescue rescue(rt);
  rescue.count = 2;
  DamageManager* big = animal(rt, "Elephant", 100);
  DamageManager* small = animal(rt, "Zebra", 40);
  auto* listener = big->gameObject().addComponent<HitListener>();
  rt.runFrames(1);
  EXPECT_FALSE(big->ApplyDamage(40, {0, 0, 100}, &big->gameObject(), 80));
  EXPECT_FALSE(big->ApplyDamage(40, {0, 0, 100}, &big->gameObject(), 80));
  rt.runFrames(1);
  // Two darts leave 20 of 100 hit points, hence 0.2. The untouched zebra would give a full bar.
  EXPECT_FLOAT_EQ(rescue.bar->fillAmount(), 0.2f);  // the elephant's, though the zebra is later in the scene
  EXPECT_TRUE(big->ApplyDamage(40, {0, 0, 100}, &big->gameObject(), 80));
  // Still just two messages right after the fatal dart: the death itself is worked out in the next
  // frame, not inside ApplyDamage. That is why is_dead and the count are read after another frame.
  EXPECT_EQ(rescue.messages, (std::vector<std::string>{kTooBig, kTooBig}));
  EXPECT_EQ(AudioLog::ofClip("ui8").size(), 3u);
  EXPECT_EQ(listener->hits, 3);
  EXPECT_FLOAT_EQ(big->distancedamage, 80.f);

  // Down already: true again, nothing changes, no hit sound.
  rt.runFrames(1);
  EXPECT_TRUE(big->is_dead);
  EXPECT_EQ(rescue.count, 1);
  EXPECT_EQ(rescue.messages.back(), kNext);  // the zebra is still awake
  EXPECT_TRUE(big->ApplyDamage(40, {0, 0, 100}, &big->gameObject(), 80));
  EXPECT_EQ(AudioLog::ofClip("ui8").size(), 3u);
  // Stays at 20 - 40 = -20. A fourth dart that still counted would have made it -60.
  EXPECT_EQ(big->hp, -20);

  // One dart is enough for the zebra: no message, and the sleep sequence
  // starts after its delay.
  const size_t said = rescue.messages.size();
  // 40 - 40 is exactly zero, and zero already counts as down.
  EXPECT_TRUE(small->ApplyDamage(40, {0, 0, 100}, &small->gameObject(), 50));
  rt.runFrames(1);
  EXPECT_EQ(rescue.count, 0);
  // The count went from 1 to 0, so nobody is left to shoot at and the "other one" message must not
  // appear.
  EXPECT_EQ(rescue.messages.size(), said);
  // Taken after the frame that handled the death, because the delay of 0.5 s runs from there. The
  // checks at 0.4 s and 0.6 s bracket it, and the tolerance of 0.02 allows for one frame of 1/60
  // s.
  const double downAt = Time::time();
  rt.runFor(0.4);
  EXPECT_TRUE(rescue.sleepSequences.empty());
  rt.runFor(0.2);
  ASSERT_EQ(rescue.sleepSequences.size(), 1u);
  EXPECT_NEAR(rescue.sleepSequences[0] - downAt, 0.5, 0.02);
  EXPECT_TRUE(rescue.asleep);
  EXPECT_FLOAT_EQ(rescue.bar->fillAmount(), 0.f);
}

// Two ways to die without being counted: nothing bound to On_Death, or no current level. In both
// cases is_dead must still become true, so dying may not depend on the rescue mode.
TEST(DamageManager, AnAnimalWithoutABoundDeathOrWithoutALevelDoesNotCount) {
  Runtime rt;
  FakeRescue rescue(rt);
  rescue.count = 1;
  DamageManager* loose = animal(rt, "Monkey", 10, 0, false);
  rt.runFrames(1);
  loose->ApplyDamage(40, {}, &loose->gameObject(), 10);
  rt.runFrames(2);
  EXPECT_TRUE(loose->is_dead);
  EXPECT_EQ(rescue.count, 1);

  rescue.levelRunning = false;
  DamageManager* other = animal(rt, "Rhino", 10);
  rt.runFrames(1);
  other->ApplyDamage(40, {}, &other->gameObject(), 10);
  // Waits well past the 0.5 s sleep delay, so an empty sequence list means it was not started at
  // all, not that it is still pending.
  rt.runFor(1.0);
  EXPECT_TRUE(other->is_dead);
  EXPECT_EQ(rescue.count, 1);
  EXPECT_TRUE(rescue.sleepSequences.empty());
}

// Fires a real rifle along +Z at a lion whose head is a child object with its own collider. The
// head is what gets struck, yet the damage has to reach the DamageManager on the parent.
TEST(DamageManager, TheRifleDartPutsAnAnimalDownThroughItsDamageOperation) {
  Runtime rt;
  FakeRescue rescue(rt);
  rescue.count = 1;
  DamageManager* lion = animal(rt, "Lion", 40);
  lion->transform().setPosition({0, 1.6f, 40});
  GameObject* head = rt.createObject("Head", &lion->transform());
  head->transform().setLocalPosition({0, 0, -0.8f});
  // The head's centre is at 40 - 0.8 = 39.2 and the box reaches 0.25 further forward, so its near
  // face lies at 38.95. This is the distance expected below; moving the head or resizing the box
  // changes it.
  head->addComponent<BoxCollider>()->size = glm::vec3(0.5f);
  auto* rig = rt.createObject("Shooter")->addComponent<RifleRig>();
  rig->transform().setPosition({0, 1.6f, 0});
  rt.runFrames(1);
  rig->Fire();
  rt.runFor(0.5);
  EXPECT_TRUE(lion->is_dead);
  EXPECT_EQ(lion->hitobject.get(), head);
  EXPECT_NEAR(lion->distancedamage, 38.95f, 0.01f);
  // The rig looks straight down +Z, so the whole dart speed shows up in the z component.
  EXPECT_NEAR(lion->hitvelocity.z, rig->dartSpeed, 1e-3f);
}

// Calls Dead directly, as no listener is bound. The living body has a bent arm and an extra FX
// child that the ragdoll template lacks, which shows that both pose and attached objects are
// carried over.
TEST(DamageManager, DeadSwapsInAPosedRagdollAndHandsTheScoreOn) {
  Runtime rt;
  auto* total = rt.createObject("Score")->addComponent<RifleScore>();
  DamageManager* dm = animal(rt, "Gorilla", 10, 0, false);
  dm->transform().setPosition({5, 0, 5});
  GameObject* arm = rt.createObject("Arm", &dm->transform());
  arm->transform().setLocalEulerAngles({0, 0, 40});
  rt.createObject("FX", &arm->transform());
  dm->deadbody.push_back(
      {"GorillaRagdoll", std::make_shared<const json>(json::parse(R"({"name": "GorillaRagdoll", "children": [
        {"name": "Arm", "components": [{"type": "Rigidbody", "mass": 5}, {"type": "BoxCollider"}]}]})"))});
  dm->GiveScore = 25;
  rt.runFrames(1);
  // The struck object and the velocity given here are kept for later: the push on the ragdoll's
  // arm comes from this hit, not from an argument of Dead.
  dm->ApplyDamage(40, {0, 0, 30}, arm, 42);
  dm->Dead(0);
  // The animal is switched off within the call, so it and its ragdoll are not seen together. That
  // it is gone from the scene is checked only after more than a second.
  EXPECT_FALSE(dm->gameObject().activeSelf());
  EXPECT_EQ(total->score, 25);
  GameObject* ragdoll = rt.find("GorillaRagdoll");
  ASSERT_NE(ragdoll, nullptr);
  GameObject* ragArm = ragdoll->findChild("Arm");
  EXPECT_NEAR(ragdoll->transform().position().x, 5.f, 1e-4f);
  EXPECT_NEAR(ragArm->transform().eulerAngles().z, 40.f, 0.01f);
  EXPECT_NE(ragArm->findChild("FX"), nullptr);
  rt.runFor(0.1);
  EXPECT_GT(ragArm->getComponent<Rigidbody>()->velocity().z, 1.f);  // pushed by the dart
  rt.runFor(1.0);
  EXPECT_EQ(rt.find("Gorilla"), nullptr);
}

namespace {
// Makes states that carry nothing but a name. That is enough for tests that ask which state is
// current, and it leaves playback lengths out of them.
Animator* animatorWith(GameObject* go, std::initializer_list<const char*> states) {
  auto* a = go->addComponent<Animator>();
  for (const char* s : states) {
    AnimatorState st;
    st.name = s;
    a->states.push_back(st);
  }
  return a;
}
}  // namespace

// Drives the controller through its named actions in one scene, so each check starts from the
// state the previous action left.
TEST(AnimalController, PlaysItsNamedActionsWithItsVoiceAndRunsIntoTheJungle) {
  Runtime rt;
  FakeRescue rescue(rt);
  GameObject* go = rt.createObject("Lion");
  // A yaw of 90 degrees turns the forward axis from +Z to +X. The run later has to follow the
  // facing, so it must end on the x axis.
  go->transform().setEulerAngles({0, 90, 0});  // facing +X
  auto* anim = animatorWith(go, {"Idle", "Run", "Jump", "Attack", "GoToSleep", "Rest"});
  auto* ac = go->addComponent<AnimalController>();
  ac->m_animator = anim;
  ac->start_Animation = Animal_Anmimation::Rest;
  ac->attackSound = AudioClips::get("ui6");
  rt.runFrames(1);
  EXPECT_EQ(anim->currentState(), "Rest");
  ac->PlayAttack();
  EXPECT_EQ(anim->currentState(), "Attack");
  // The controller was given no source of its own; it took the one the rescue host offers.
  EXPECT_EQ(ac->ad_Animal.get(), rescue.voice);
  EXPECT_EQ(AudioLog::ofClip("ui6").size(), 1u);
  ac->PlayDead();  // no death clip: the source plays what it has
  EXPECT_EQ(anim->currentState(), "GoToSleep");
  EXPECT_EQ(AudioLog::ofClip("ui6").size(), 2u);

  // The run begins between 1.1 s and 1.3 s after the call, so the sleeping state must survive the
  // first check. Eleven seconds later the lion stands 30 units ahead at unchanged height.
  ac->RunToJungle(1);
  rt.runFor(1.1);
  EXPECT_EQ(anim->currentState(), "GoToSleep");
  rt.runFor(0.2);
  EXPECT_EQ(anim->currentState(), "Run");
  rt.runFor(11);
  EXPECT_NEAR(go->transform().position().x, 30.f, 0.1f);
  EXPECT_NEAR(go->transform().position().y, 0.f, 1e-4f);
  ac->CompleteWithDelay(2);
  rt.runFor(1.9);
  EXPECT_EQ(rescue.completions, 0);
  rt.runFor(0.2);
  EXPECT_EQ(rescue.completions, 1);
}

// Follows the leap by frames of 1/60 s. The flight takes two thirds of a second, but the Jump
// state is held until a full second has passed, so landing and attack are separate events.
TEST(LionJump, AJumpOfOneSecondLandsAtTwoThirdsAndAttacksAfterTheSecond) {
  Runtime rt;
  GameObject* lion = rt.createObject("Lion");
  auto* anim = animatorWith(lion, {"Idle", "Jump", "Attack", "Creep", "Run"});
  auto* ac = lion->addComponent<AnimalController>();
  ac->m_animator = anim;
  auto* lj = lion->addComponent<LionJump>();
  lj->lionControler = ac;
  auto point = [&](const char* n, glm::vec3 p) {
    GameObject* o = rt.createObject(n);
    o->transform().setPosition(p);
    return &o->transform();
  };
  lj->startPos = point("Start", {0, 0, 0});
  lj->upPos = point("Up", {0, 3, 8});
  lj->downPos = point("Down", {0, 0, 16});
  lj->forwardPos = point("Forward", {0, 0, 26});
  rt.runFrames(1);
  lj->TigerEntry();
  EXPECT_EQ(anim->currentState(), "Jump");
  rt.runFrames(20);  // a third of the jump: half way along the arc, well above the straight line
  // The straight line from (0,0,0) to (0,3,8) has its middle at height 1.5. The extra 0.5 can only
  // come from the arc.
  EXPECT_GT(lion->transform().position().y, 1.5f + 0.5f);
  rt.runFor(0.4);  // 0.7 s: landed
  EXPECT_NEAR(glm::distance(lion->transform().position(), glm::vec3(0, 3, 8)), 0.f, 1e-3f);
  EXPECT_EQ(anim->currentState(), "Jump");
  rt.runFrames(12);  // 0.93 s: resting on the rock
  EXPECT_EQ(anim->currentState(), "Jump");
  // 20 + 24 + 12 frames make 0.93 s, and these six bring it to 62 frames or 1.03 s, just past the
  // second.
  rt.runFrames(6);  // the first frame that starts past the second
  EXPECT_EQ(anim->currentState(), "Attack");

  lj->TigerJumpDown();
  rt.runFor(1.1 + 1.2);
  EXPECT_EQ(anim->currentState(), "Creep");
  rt.runFor(5);
  // The creep leads from z 16 to z 26 in 10 s, so half time means 21. The tolerance of 0.3 stands
  // for 0.3 s of creeping, as the exact starting frame is not fixed here.
  EXPECT_NEAR(lion->transform().position().z, 21.f, 0.3f);  // half way along the 10 s creep
  rt.runFor(5.2);
  EXPECT_NEAR(lion->transform().position().z, 26.f, 1e-3f);
}

TEST(ArcJump, TheGorillasHopIsFlatterThanTheLionsLeapAndEndsOnItsWayPoint) {
  const glm::vec3 a(0, 0, 0), b(0, 0, 10);
  // The points are 10 apart and the circle's centre lies 10 below their middle, so the radius is
  // the root of 5 x 5 + 10 x 10 = 125, about 11.18, and the top rises 1.18 above the line. With 15
  // it is the root of 250 less 15, about 0.81, hence flatter.
  EXPECT_NEAR(arcPoint(a, b, 10, 1.f / 3).y, std::sqrt(125.f) - 10, 1e-3f);  // the top of the lion's arc
  EXPECT_LT(arcPoint(a, b, 15, 1.f / 3).y, arcPoint(a, b, 10, 1.f / 3).y);
  Runtime rt;
  GameObject* gorilla = rt.createObject("Gorilla");
  auto* g = gorilla->addComponent<GorillaAnimationController>();
  GameObject* to = rt.createObject("Rock");
  to->transform().setPosition({4, 2, 6});
  rt.runFrames(1);
  g->CustomJump(to);
  // A little more than the two thirds of a second the hop lasts, so the gorilla must rest on the
  // way point itself.
  rt.runFor(0.7);
  EXPECT_NEAR(glm::distance(gorilla->transform().position(), glm::vec3(4, 2, 6)), 0.f, 1e-3f);
}

TEST(ElephantController, SlowsItsCartToAStandAndAStandingCartEndsAtOnce) {
  Runtime rt;
  GameObject* track = rt.createObject("Track");
  // Puts the track's ends 500 units apart, far more than a cart at speed 6 covers in this test, so
  // the end of the track cannot be what stops it.
  for (int i = 0; i < 2; ++i) rt.createObject("P", &track->transform())->transform().setPosition({0, 0, i * 500.f});
  auto* t = track->addComponent<DollyTrack>();
  GameObject* go = rt.createObject("Elephant");
  auto* cart = go->addComponent<DollyCart>();
  cart->track = t;
  cart->speed = 6;
  auto* e = go->addComponent<ElephantController>();
  e->dollyCart = cart;
  rt.runFor(1.0);
  e->StopElephant();
  rt.runFor(0.5);
  // Each frame takes 2/60 of the remaining speed. Thirty frames pass in half a second and the call
  // itself adds one step, so 6 x 0.9667 to the power of 31 gives about 2.10.
  EXPECT_NEAR(cart->speed, 6 * std::pow(1 - 2.f / 60, 31), 0.05f);  // exponential slowing, from the call on
  rt.runFor(5);
  // Multiplying alone would leave a tiny remainder, so exact zero shows that the slowing is
  // finished off by setting the speed to 0. The unchanged position below depends on it.
  EXPECT_EQ(cart->speed, 0.f);
  const float at = cart->position;
  rt.runFor(1);
  EXPECT_EQ(cart->position, at);
  // No frame runs between this call and the check, so a cart already at rest has to be dealt with
  // inside the call.
  e->StopElephant();
  EXPECT_EQ(cart->speed, 0.f);
}

TEST(Enemy, WandersTowardItsSpotOnTheGroundAndFallsWhenThereIsNone) {
  Runtime rt;
  GameObject* ground = rt.createObject("Ground");
  // The box is one unit thick and centred at -0.5, which puts its upper face at height 0.
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>()->size = {100, 1, 100};
  rt.runFrames(2);
  GameObject* go = rt.createObject("Zebra");
  go->transform().setPosition({0, 0.5f, 0});
  go->addComponent<BoxCollider>();
  auto* anim = animatorWith(go, {"Idle", "Run"});
  auto* walker = go->addComponent<Enemy>();
  walker->PatolDistance = 20;
  rt.runFrames(1);
  EXPECT_EQ(anim->currentState(), "Idle");
  // Sets state, timer and target by hand in place of the walker's own choices, so the next second
  // is predictable.
  walker->state = 0;
  walker->timethink = 3;
  walker->targetPosition = {10, 0, 0};
  rt.runFor(1.0);
  EXPECT_TRUE(walker->isGrounded);
  EXPECT_EQ(anim->currentState(), "Run");
  EXPECT_GT(go->transform().position().x, 1.5f);
  EXPECT_NEAR(go->transform().position().y, 0.5f, 1e-3f);
  // Above 0.9 the forward axis is within about 26 degrees of +X, so the zebra faces where it
  // walks.
  EXPECT_GT(go->transform().forward().x, 0.9f);

  // The ground reaches from -50 to 50, so at x 200 there is nothing below.
  go->transform().setPosition({200, 0.5f, 0});  // off the ground
  rt.runFor(0.3);
  EXPECT_FALSE(walker->isGrounded);
  // A drop of more than 1.5 units in 0.3 s. Gravity of 9.81 from rest would give only about 0.44,
  // so the walker's own fall is much steeper.
  EXPECT_LT(go->transform().position().y, -1.f);
}

// Checks the templates against what the code looks up by name. A renamed state or a lost component
// fails here with the kind's name in the trace.
TEST(AnimalTemplates, EveryKindOffersTheNamedStatesItsComponentsAndItsVoice) {
  struct Kind {
    const char* name;
    const char* own;  // the state only its kind has, or ""
  };
  const Kind kinds[] = {{"Lion", ""},  {"Tiger", ""}, {"Elephant", ""}, {"Gorilla", "GorillaDeathFront"},
                        {"Rhino", ""}, {"Zebra", ""}};
  Runtime rt;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    GameObject* a = instantiate(Templates::get(k.name), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    auto* anim = a->getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    for (const char* s :
         {"Idle", "Walk", "Run", "Jump", "Attack", "AttackA", "AttackB", "Creep", "GoToSleep", "Rest", "Death"})
      EXPECT_TRUE(anim->hasState(s)) << s;
    if (*k.own) {
      EXPECT_TRUE(anim->hasState(k.own));
    }
    auto* ac = a->getComponent<AnimalController>();
    ASSERT_NE(ac, nullptr);
    EXPECT_EQ(ac->m_animator.get(), anim);
    // The controller stores its death animation as an enum value; the text made from it must match
    // a state of this very animator.
    EXPECT_TRUE(anim->hasState(animationName(ac->death_animation)));
    ASSERT_NE(ac->attackSound, nullptr);
    EXPECT_GT(ac->attackSound->length(), 0.1f);
    EXPECT_NE(a->getComponent<DamageManager>(), nullptr);
    EXPECT_NE(a->getComponent<BoxCollider>(), nullptr);  // what the darts strike
    if (auto* e = a->getComponent<ElephantController>()) {
      EXPECT_EQ(e->dollyCart.get(), a->getComponent<DollyCart>());
    }
  }
  // Runs all six animals together for two frames, so that errors logged while their components
  // start are caught too.
  rt.runFrames(2);
  EXPECT_FALSE(Log::containsError(""));
}

TEST(AnimalTemplates, EachKindGoesLimpInItsPoseAndItsLimpCopySettlesOnTheGround) {
  for (const char* kind : {"Lion", "Tiger", "Elephant", "Gorilla", "Rhino", "Zebra"}) {
    SCOPED_TRACE(kind);
    // A fresh Runtime for each kind keeps one animal's ragdoll from lying in the way of the next.
    Runtime rt;
    GameObject* ground = rt.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {60, 1, 60};
    GameObject* a = instantiate(Templates::get(kind), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    auto* dm = a->getComponent<DamageManager>();
    ASSERT_EQ(dm->deadbody.size(), 1u);
    rt.runFrames(2);
    Transform* leg = a->transform().find("Body/LegFL");
    ASSERT_NE(leg, nullptr);
    // Bends the leg away from its template pose. A ragdoll left in the default pose would then
    // give a dot product of cos 15 degrees, about 0.966, and miss the 0.999 asked for below.
    leg->setLocalEulerAngles({30, 0, 0});
    const glm::quat legTurn = leg->rotation();
    dm->ApplyDamage(1000, {0, 0, 2}, &a->transform().find("Body")->gameObject(), 30);
    dm->Dead(0);

    GameObject* limp = rt.find(std::string(kind) + "Ragdoll");
    ASSERT_NE(limp, nullptr);
    GameObject* limpLeg =
        limp->transform().find("Body/LegFL") ? &limp->transform().find("Body/LegFL")->gameObject() : nullptr;
    ASSERT_NE(limpLeg, nullptr);
    // A quaternion and its negative describe the same turn, hence the absolute value. 0.999 allows
    // an error of about 5 degrees.
    EXPECT_GT(std::abs(glm::dot(limpLeg->transform().rotation(), legTurn)), 0.999f) << "the animal's pose, copied";
    for (const char* part : {"Body", "Body/LegFL", "Body/LegBR", "Body/Head"})
      EXPECT_NE(limp->transform().find(part)->gameObject().getComponent<Rigidbody>(), nullptr) << part;
    EXPECT_NE(limpLeg->getComponent<HingeJoint>(), nullptr);

    rt.runFor(4);
    auto* torso = limp->transform().find("Body")->gameObject().getComponent<Rigidbody>();
    EXPECT_GT(torso->position().y, 0.f) << "on the ground, not through it";
    EXPECT_LT(torso->position().y, 2.5f);
    EXPECT_LT(glm::length(torso->velocity()), 0.3f) << "come to rest";
    // Subtracting the torso's own height leaves the horizontal distance from where the animal
    // stood.
    EXPECT_LT(glm::length(torso->position() - glm::vec3(0, torso->position().y, 0)), 3.f) << "not flung away";
  }
}

// Runs the whole chain from key press to sleeping lion with template objects. The lion is turned
// by 90 degrees so that it shows its flank.
TEST(AnimalTemplates, TheTemplateRifleWorkedByKeysPutsATemplateLionToSleepInTwoDarts) {
  Runtime rt;
  FakeRescue rescue(rt);
  rescue.count = 1;
  GameObject* ground = rt.createObject("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>()->size = {200, 1, 200};
  GameObject* lion =
      instantiate(Templates::get("Lion"), {0, 0, 30}, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  auto* dm = lion->getComponent<DamageManager>();
  auto* ac = lion->getComponent<AnimalController>();
  dm->On_Death.addListener([ac] { ac->PlayDead(); });
  GameObject* shooter = instantiate(Templates::get("TranquiliserRifle"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* rig = shooter->getComponent<RifleRig>();
  rt.runFrames(2);
  // Holds a key for a number of frames and then lets go for one. Each change gets a new input
  // frame first, so press and release do not fall together.
  auto press = [&](const char* key, int frames) {
    Input::newFrame();
    Input::setKey(key, true);
    rt.runFrames(frames);
    Input::newFrame();
    Input::setKey(key, false);
    rt.runFrames(1);
  };
  press("z", 1);
  EXPECT_TRUE(rig->isZoomed());
  press("down", 6);  // the crosshair down onto the lion's flank
  EXPECT_LT(rig->pitch(), 0.f);
  press("space", 1);
  rt.runFor(0.5);
  // The first dart must leave the lion awake with 40 points and produce one message; the second
  // one then puts it down.
  EXPECT_EQ(dm->hp, 40);
  EXPECT_EQ(rescue.messages, (std::vector<std::string>{kTooBig}));
  rt.runFor(0.5);  // reloaded
  press("space", 1);
  rt.runFor(0.5);
  EXPECT_TRUE(dm->is_dead);
  EXPECT_EQ(rescue.count, 0);
  EXPECT_EQ(lion->getComponent<Animator>()->currentState(), "GoToSleep");
  EXPECT_EQ(AudioLog::ofClip("rifle_shot").size(), 2u);
}
