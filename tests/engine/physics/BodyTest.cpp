// Bodies: the kinematic switch, constraints, forces, centre of mass, and how
// bodies and transforms follow each other.
#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

using Bodies = PhysicsTest;

// Steps small scenes and compares bodies and transforms with figures worked out from their masses,
// speeds and times. The tests build on the fixture's Runtime and its box and body helpers, except
// the force modes, which get a Runtime per row. Changes made to a transform or a body are
// generally followed by a frame before the outcome is read, since it is the step that carries
// poses between the two.
TEST_F(Bodies, KinematicSwitchKeepsThePoseAndDropsTheVelocity) {
  GameObject* go = box("Crate", {0, 20, 0});
  Rigidbody* rb = body(go);
  rt.runFor(0.5);
  // Half a second of free fall gives about 4.9 m/s, so the body is clearly moving before the
  // switch.
  ASSERT_LT(rb->velocity().y, -4.f);
  const glm::vec3 held = go->transform().position();

  rb->setKinematic(true);
  rt.runFrames(10);
  EXPECT_EQ(go->transform().position(), held);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.f));

  // On and at once off again, as the game does to stop a vehicle dead.
  rb->setKinematic(false);
  rt.runFor(0.5);
  rb->setKinematic(true);
  // No frame runs between the two calls, so the velocity has to be dropped by the switch itself
  // and not by a later step.
  rb->setKinematic(false);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.f));
  const float y = go->transform().position().y;
  rt.frame(0.02);
  // One step of gravity from rest: 9.81 * 0.02 = 0.196 m/s. Any speed kept from the earlier fall
  // would show here.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-3f) << "falls again from rest";
  EXPECT_NEAR(go->transform().position().y, y, 0.01f);
}

TEST_F(Bodies, FullFreezeStopsAFallingBodyAndReleaseLetsItGo) {
  GameObject* go = box("Crate", {0, 20, 0});
  Rigidbody* rb = body(go);
  rt.runFor(0.3);
  rb->constraints = RigidbodyConstraints::FreezeAll;
  // The constraint is a plain field, so a frame runs to let it take hold before the held position
  // is noted.
  rt.frame(1.0 / 60);
  const glm::vec3 held = go->transform().position();
  rt.runFor(1.0);
  EXPECT_EQ(go->transform().position(), held);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.f));
  rb->constraints = RigidbodyConstraints::None;
  // Half a second of falling from rest covers about 1.2 m, well past the 0.5 m asked for.
  rt.runFor(0.5);
  EXPECT_LT(go->transform().position().y, held.y - 0.5f);
}

TEST_F(Bodies, ForceModesChangeTheVelocityByTheirOwnRules) {
  struct Row {
    ForceMode mode;
    float expectedDv;  // after one 0.02 s step of a 10 along X on a 2 kg body
  };
  // Force is divided by mass and spread over the step (0.1), Acceleration skips the mass (0.2),
  // Impulse is divided by mass only (5), and VelocityChange is taken as it is (10).
  const Row rows[] = {{ForceMode::Force, 10.f / 2 * 0.02f},
                      {ForceMode::Acceleration, 10.f * 0.02f},
                      {ForceMode::Impulse, 10.f / 2},
                      {ForceMode::VelocityChange, 10.f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.mode));
    // A Runtime of its own for each row, so that no push carries over into the next.
    Runtime local;
    GameObject* go = local.createObject("Puck");
    go->addComponent<SphereCollider>();
    auto* rb = go->addComponent<Rigidbody>();
    rb->mass = 2;
    rb->useGravity = false;
    rb->angularDrag = 0;
    local.frame(0.02);
    rb->addForce({10, 0, 0}, r.mode);
    // Exactly one step of 0.02 s: the expected values for Force and Acceleration hold for this
    // length only.
    local.frame(0.02);
    EXPECT_NEAR(rb->velocity().x, r.expectedDv, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 1e-6f);
  }
}

TEST_F(Bodies, CentreOfMassIsTheMiddleOfTheCollidersUnlessSet) {
  GameObject* cart = rt.createObject("Cart");
  cart->transform().setPosition({0, 5, 0});
  Rigidbody* rb = body(cart, 10);
  rb->useGravity = false;
  box("Front", {0, 5, 2}, {1, 1, 1}, &cart->transform());
  box("Back", {0, 5, -1}, {1, 1, 1}, &cart->transform());
  rt.frame(0.02);
  // Two equal boxes at z = 2 and z = -1 balance at (2 - 1) / 2 = 0.5.
  EXPECT_NEAR(rb->worldCenterOfMass().z, 0.5f, 1e-4f);

  // Given in the cart's own space: with the cart at y = 5, -0.5 puts the centre at 4.5 in the
  // world.
  rb->setCenterOfMass({0, -0.5f, 0});
  rt.frame(0.02);
  EXPECT_NEAR(rb->worldCenterOfMass().z, 0.f, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 4.5f, 1e-4f);
  EXPECT_NEAR(cart->transform().position().y, 5.f, 1e-4f) << "moving the centre of mass does not move the object";

  // A push through the centre of mass moves it without turning it.
  rb->addForceAtPosition({0, 0, 100}, rb->worldCenterOfMass(), ForceMode::Impulse);
  rt.runFor(0.2);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.f, 1e-3f);
  // An impulse of 100 on 10 kg gives 10 m/s; the bound leaves room for some loss.
  EXPECT_GT(rb->velocity().z, 9.f);
}

TEST_F(Bodies, ScriptMovesTeleportAndDynamicBodiesWriteTheirPoseBack) {
  GameObject* go = box("Puck", {0, 0, 0});
  Rigidbody* rb = body(go);
  rb->useGravity = false;
  rb->setVelocity({1, 0, 0});
  rt.runFor(1.0);
  EXPECT_NEAR(go->transform().position().x, 1.f, 0.05f) << "the body's motion shows in the transform";

  go->transform().setPosition({50, 0, 0});
  rt.frame(0.02);
  // The new pose is taken over first and the step then adds 1 m/s * 0.02 s, giving 50.02.
  EXPECT_NEAR(go->transform().position().x, 50.02f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f) << "a teleport keeps the velocity";
  RaycastHit hit;
  // The ray shows that the collider went along with the teleport, not just the transform.
  EXPECT_TRUE(Physics::raycast({50, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, go->getComponent<BoxCollider>());
}

TEST_F(Bodies, KinematicChildFollowsItsParentADynamicOneDoesNot) {
  GameObject* fork = rt.createObject("Fork");
  GameObject* load = box("Load", {0, 1, 0}, {1, 1, 1}, &fork->transform());
  body(load)->setKinematic(true);
  GameObject* loose = box("Loose", {5, 1, 0}, {1, 1, 1}, &fork->transform());
  body(loose)->useGravity = false;
  rt.frame(0.02);
  for (int i = 1; i <= 30; ++i) {
    // Set from the counter and not added up, so after 30 frames the fork is at z = 3 without
    // gathered rounding error.
    fork->transform().setPosition({0, 0, 0.1f * i});
    rt.frame(1.0 / 60);
  }
  // Reads the body's own position, since the child's transform would follow its parent even if the
  // body had stayed behind.
  EXPECT_NEAR(load->getComponent<Rigidbody>()->position().z, 3.f, 1e-4f);
  EXPECT_NEAR(loose->transform().position().z, 0.f, 1e-4f) << "a dynamic body keeps its world pose";

  // What the kinematic load meets it pushes: a crate in its way is shoved along.
  GameObject* crate = box("Crate", {0, 1, 4.5f});
  Rigidbody* crateBody = body(crate);
  crateBody->useGravity = false;
  for (int i = 31; i <= 60; ++i) {
    fork->transform().setPosition({0, 0, 0.1f * i});
    rt.frame(1.0 / 60);
  }
  // The load ends at z = 6 with its front face at 6.5, so a crate centred beyond that was pushed
  // ahead and not passed through.
  EXPECT_GT(crate->transform().position().z, 6.5f);
}

}  // namespace

namespace {

// A static collider is placed again at the next step whenever it or any
// parent moved, however it moved (its own move, a parent's, a new parent),
// and only then: a crate resting on a floor falls as soon as the floor goes.
TEST_F(Bodies, AStaticColliderFollowsEveryMoveOfItsParentsAtTheNextStep) {
  struct Case {
    const char* how;
    void (*move)(GameObject& floor, GameObject& stand, GameObject& elsewhere);
  };
  const Case cases[] = {
      {"the floor itself",
       [](GameObject& f, GameObject&, GameObject&) {
         f.transform().setLocalPosition({0, -6, 0});
       }},
      {"its grandparent",
       [](GameObject&, GameObject& s, GameObject&) {
         // The stand's parent is the site, so this moves the floor from two levels up without
         // touching the floor's own local pose.
         s.parent()->transform().setLocalPosition({0, -6, 0});
       }},
      {"a new parent",
       [](GameObject& f, GameObject&, GameObject& e) { f.transform().setParent(&e.transform(), false); }},
  };
  for (const Case& c : cases) {
    GameObject* site = rt.createObject("Site");
    GameObject* stand = rt.createObject("Stand", &site->transform());
    GameObject* elsewhere = rt.createObject("Elsewhere");
    elsewhere->transform().setPosition({0, -6, 0});
    GameObject* floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10}, &stand->transform());
    GameObject* crate = box("Crate", {0, 0.5f, 0});
    body(crate);
    rt.runFor(0.5);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << c.how << ": the crate rests on the floor";
    c.move(*floor, *stand, *elsewhere);
    rt.runFor(0.5);
    // Half a second of free fall takes the crate from 0.5 to about -0.7. The floor is some 6 m
    // lower by now, so the crate is still in the air when it is read.
    EXPECT_LT(crate->transform().position().y, -0.2f) << c.how << ": the crate falls once the floor has gone";
    // Every case builds on the same spot in the same Runtime, so the objects are removed at once.
    // The floor goes with whichever parent it ended up under, the site or the other stand.
    rt.destroyImmediate(crate);
    rt.destroyImmediate(site);
    rt.destroyImmediate(elsewhere);
  }
}

}  // namespace
