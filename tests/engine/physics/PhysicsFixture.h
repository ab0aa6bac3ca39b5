/*
 * Builds small physics scenes in code and records the messages they send. A test makes objects
 * with box or trigger, gives them a body where one is needed, and attaches a Listener whose notes
 * land in the fixture's shared log. It then steps the runtime, directly or through runUntil, and
 * looks entries up by their text with count.
 */
#pragma once
// A runtime with a few helpers to build physics scenes in code, and a
// component that writes down every trigger and contact message it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physicstest {

// Notes "<own label>.<message>:<other object>" for every message.
class Listener : public engine::Component {
 public:
  std::string label;
  // Borrowed, so the vector must outlive this component; while it is null, notes are dropped.
  std::vector<std::string>* log = nullptr;
  // This and the two fields below are written on enter alone; stay and exit leave the latest
  // enter's values in place.
  engine::Collision lastCollision;
  int lastContacts = 0;
  glm::vec3 lastContactNormal{0.f};

  void note(const char* what, const engine::Collider& other) {
    if (log) log->push_back(label + "." + what + ":" + other.gameObject().name);
  }
  void onTriggerEnter(engine::Collider& o) override { note("enter", o); }
  void onTriggerStay(engine::Collider& o) override { note("stay", o); }
  void onTriggerExit(engine::Collider& o) override { note("exit", o); }
  void onCollisionEnter(const engine::Collision& c) override {
    note("hit", *c.collider);
    lastCollision = c;
    lastContacts = c.contactCount();
    // An enter without contact points records a zero normal, as there is no contact 0 to read.
    lastContactNormal = c.contactCount() > 0 ? c.contact(0).normal : glm::vec3(0.f);
  }
  void onCollisionStay(const engine::Collision& c) override { note("touch", *c.collider); }
  void onCollisionExit(const engine::Collision& c) override { note("part", *c.collider); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::clear();
    engine::Log::setEcho(false);
  }

  // The parent is set before setPosition, which takes world coordinates, so a child is placed in
  // the world and not relative to its parent.
  engine::GameObject* box(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.f),
                          engine::Transform* parent = nullptr) {
    engine::GameObject* go = rt.createObject(name, parent);
    go->transform().setPosition(pos);
    go->addComponent<engine::BoxCollider>()->size = size;
    return go;
  }
  engine::GameObject* trigger(const std::string& name, glm::vec3 pos, glm::vec3 size,
                              const std::string& tag = "Untagged") {
    engine::GameObject* go = box(name, pos, size);
    go->getComponent<engine::BoxCollider>()->isTrigger = true;
    go->tag = tag;
    return go;
  }
  engine::Rigidbody* body(engine::GameObject* go, float mass = 1) {
    auto* rb = go->addComponent<engine::Rigidbody>();
    rb->mass = mass;
    return rb;
  }
  Listener* listen(engine::GameObject* go, const std::string& label) {
    auto* l = go->addComponent<Listener>();
    l->label = label;
    l->log = &log;
    return l;
  }
  // Compares whole entries, so both the label and the other object's name must match.
  int count(const std::string& entry) const {
    int n = 0;
    for (auto& e : log) n += e == entry ? 1 : 0;
    return n;
  }
  // Runs 1/60 s frames until pred holds, at most `frames` of them.
  template <class P>
  bool runUntil(P pred, int frames) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds runs no frame.
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      rt.frame(1.0 / 60.0);
    }
    return pred();
  }

  // Members are destroyed in reverse order of declaration, so this must stay above rt.
  std::vector<std::string> log;  // outlives the runtime, which says its last exits as it goes
  engine::Runtime rt;
};

}  // namespace physicstest
