#pragma once
// A crane built in code, shaped like the game's: a body that slews, a boom at
// 30 degrees, three telescopic sections at rest, two feet half way up and a
// hook with a rope. rig() starts it (and its operation, unless told not to);
// steps() runs physics steps of the crane alone; addPhysics() hangs the hook
// on the rope with real bodies.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/machinery/MobileCraneController.h"
#include "game/machinery/RopeControllerSimple.h"

inline const engine::Color kHighlight{0.2f, 0.9f, 1, 1};

struct CraneRig {
  engine::GameObject *root, *body, *arm1, *arm2, *arm3, *arm4, *feet1, *feet2, *hook, *ropeObject;
  engine::Transform* tip;
  MobileCraneController* crane;
  RopeControllerSimple* rope;
};

class CraneRigTest : public ::testing::Test {
 public:
  engine::Runtime rt;

 protected:
  void SetUp() override {
    engine::Log::clear();
    engine::Log::setEcho(false);
  }
  void TearDown() override { engine::Log::setEcho(true); }

  engine::GameObject* part(const char* name, engine::GameObject* parent, glm::vec3 at, bool painted = true) {
    engine::GameObject* go = rt.createObject(name, parent ? &parent->transform() : nullptr);
    go->transform().setLocalPosition(at);
    if (painted) go->addComponent<engine::MeshRenderer>()->color = engine::Color{0.9f, 0.7f, 0.1f, 1};
    return go;
  }

  CraneRig rig(bool initiate = true) {
    CraneRig c{};
    c.root = rt.createObject("Crane");
    c.root->setActive(false);
    c.body = part("Body", c.root, {0, 2, 0});
    c.arm1 = part("Arm1", c.body, {0, 1, 0});
    c.arm1->transform().setLocalRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0, 0, 1)));
    c.arm2 = part("Arm2", c.arm1, {4.61f, 0, 0}, false);
    c.arm3 = part("Arm3", c.arm2, {0.66f, 0, 0}, false);
    c.arm4 = part("Arm4", c.arm3, {0.51f, 0, 0});
    c.tip = &part("Tip", c.arm4, {4, 0, 0}, false)->transform();
    c.feet1 = part("Feet1", c.root, {-2, 0.5f, 2});
    c.feet2 = part("Feet2", c.root, {2, 0.5f, 2});
    c.hook = part("Hook", c.root, {0, 0, 0}, false);
    c.hook->tag = MobileCraneController::kHookTag;
    c.ropeObject = part("Rope", c.root, {0, 0, 0}, false);
    c.rope = c.ropeObject->addComponent<RopeControllerSimple>();
    c.rope->ropeLength = 3;
    c.crane = c.root->addComponent<MobileCraneController>();
    MobileCraneController& m = *c.crane;
    m.body = c.body;
    m.arm1 = c.arm1;
    m.arm2 = c.arm2;
    m.arm3 = c.arm3;
    m.arm4 = c.arm4;
    m.feet1 = c.feet1;
    m.feet2 = c.feet2;
    m.hook = c.hook;
    m.arm4AddForceValue = 0.02f;
    m.materialToBeChangeWith.color = kHighlight;
    c.root->setActive(true);
    rt.runFrames(1);
    if (initiate) m.Inititate();
    return c;
  }

  // Physics steps of the crane's motions alone.
  void steps(CraneRig& c, int n) {
    for (int i = 0; i < n; ++i) c.crane->fixedUpdate();
  }
  void setBoom(CraneRig& c, float degrees) {
    c.arm1->transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  }

  // The hook on a spring joint from the tip of arm4, hanging at the rope's length.
  void addPhysics(CraneRig& c) {
    auto* tipBody = c.arm4->addComponent<engine::Rigidbody>();
    tipBody->setKinematic(true);
    c.hook->transform().setPosition(c.tip->position() - glm::vec3(0, c.rope->ropeLength + 0.45f, 0));
    auto* body = c.hook->addComponent<engine::Rigidbody>();
    body->mass = 120;
    body->drag = 0.8f;
    body->angularDrag = 3;
    c.hook->addComponent<engine::SphereCollider>()->radius = 0.35f;
    auto* joint = c.hook->addComponent<engine::SpringJoint>();
    joint->connectedBody = tipBody;
    joint->anchor = {0, 0.45f, 0};
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = {4, 0, 0};
    c.rope->joint = joint;
    c.rope->UpdateSpring();
  }
};
