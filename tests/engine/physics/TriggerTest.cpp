// Trigger volumes and contacts: who hears enter, stay and exit, and when.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "PhysicsFixture.h"
#include "engine/core/Compiler.h"

// The whole file: its test strings are "text" + std::to_string(n) (see Compiler.h).
TRUCKGAME_GCC12_STRING_APPEND_BEGIN

using namespace engine;
using physicstest::PhysicsTest;

namespace {

class Triggers : public PhysicsTest {
 protected:
  // A free-floating cart that glides along +Z at `speed`.
  Rigidbody* cart(glm::vec3 pos, float speed) {
    GameObject* go = box("Cart", pos);
    Rigidbody* rb = body(go);
    rb->useGravity = false;
    rb->setVelocity({0, 0, speed});
    return rb;
  }
  size_t firstIndex(const std::string& e) const {
    // An entry that is not in the log yields log.size(), which compares as later than any entry
    // found.
    return static_cast<size_t>(std::find(log.begin(), log.end(), e) - log.begin());
  }
};

// The gate covers z -1 to 1 and the cart is 1 m long, so they overlap while the cart's centre is
// between -1.5 and 1.5. From -4 at 4 m/s that is from about 0.6 s to 1.4 s, and 3 s carry the cart
// to about z = 8.
TEST_F(Triggers, BodyPushedThroughAVolumeHearsEnterStayAndExitOnceEachOnBothSides) {
  listen(trigger("Gate", {0, 0, 0}, {4, 4, 2}), "gate");
  Rigidbody* rb = cart({0, 0, -4}, 4);
  listen(&rb->gameObject(), "cart");
  rt.runFor(3.0);

  for (const char* side : {"gate", "cart"}) {
    const std::string other = std::string(side) == "gate" ? "Cart" : "Gate";
    const std::string enter = std::string(side) + ".enter:" + other;
    const std::string stay = std::string(side) + ".stay:" + other;
    const std::string exit = std::string(side) + ".exit:" + other;
    EXPECT_EQ(count(enter), 1) << side;
    EXPECT_EQ(count(exit), 1) << side;
    // 3 m of overlap (1 m cart through 2 m gate) at 4 m/s lasts about 0.75 s: one stay per 0.02 s step.
    EXPECT_NEAR(count(stay), 37, 3) << side;
    EXPECT_LT(firstIndex(enter), firstIndex(stay));
    EXPECT_LT(firstIndex(stay), firstIndex(exit));
  }
  EXPECT_EQ(count("cart.hit:Gate"), 0) << "a trigger is no obstacle";
  EXPECT_GT(rb->transform().position().z, 6.f);
}

// Every way of taking a collider out of a volume ends with one exit for the
// volume, and nothing more afterwards.
TEST_F(Triggers, ColliderLeavingTheWorldInsideAVolumeSendsExit) {
  struct Case {
    const char* what;
    std::function<void(GameObject& cart)> act;
  };
  const Case cases[] = {
      {"collider switched off", [](GameObject& c) { c.getComponent<BoxCollider>()->setEnabled(false); }},
      {"object switched off", [](GameObject& c) { c.setActive(false); }},
      {"object destroyed", [](GameObject& c) { engine::destroy(&c); }},
      {"body removed, collider now static", [](GameObject& c) { engine::destroy(c.getComponent<Rigidbody>()); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Runtime local;
    // The log belongs to the fixture and is shared by the cases. Clearing it at the start of each
    // also drops what the previous case's runtime wrote while it was being destroyed.
    log.clear();
    GameObject* gate = local.createObject("Gate");
    gate->addComponent<BoxCollider>()->size = {4, 4, 4};
    gate->getComponent<BoxCollider>()->isTrigger = true;
    auto* l = gate->addComponent<physicstest::Listener>();
    l->label = "gate";
    l->log = &log;
    GameObject* c = local.createObject("Cart");
    c->addComponent<BoxCollider>();
    c->addComponent<Rigidbody>()->useGravity = false;
    // Both objects are left at the origin, so they overlap from the first step.
    local.runFrames(6);
    ASSERT_EQ(count("gate.enter:Cart"), 1);
    k.act(*c);
    local.runFrames(6);
    EXPECT_EQ(count("gate.exit:Cart"), 1);
    const auto lastStay = std::find(log.rbegin(), log.rend(), "gate.stay:Cart");
    const auto exitAt = std::find(log.rbegin(), log.rend(), "gate.exit:Cart");
    // These are reverse iterators: the greater one lies nearer the front of the log, so the last
    // stay must come before the exit. With no stay at all, rend() passes as well.
    EXPECT_GT(lastStay, exitAt) << "no stay after the exit";
  }
}

// Which pairs talk at all: static colliders never message each other, a
// kinematic body hears static volumes but has no contacts with static solids.
TEST_F(Triggers, WhichPairsSendMessages) {
  // The trace below prints these as numbers: 0 static, 1 kinematic, 2 dynamic.
  enum Kind { Static, Kinematic, Dynamic };
  struct Row {
    Kind a;
    bool aTrigger;
    Kind b;
    bool bTrigger;
    const char* expectA;  // first message A hears, "" for none
  };
  const Row rows[] = {
      {Static, true, Static, false, ""},
      {Static, true, Static, true, ""},
      {Static, true, Kinematic, false, "a.enter:B"},
      {Static, false, Kinematic, false, ""},
      {Kinematic, false, Kinematic, false, ""},
      {Kinematic, true, Kinematic, false, "a.enter:B"},
      {Static, false, Dynamic, false, "a.hit:B"},
      {Kinematic, false, Dynamic, false, "a.hit:B"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "a=" << r.a << (r.aTrigger ? " trigger" : "") << " b=" << r.b
                                      << (r.bTrigger ? " trigger" : ""));
    Runtime local;
    log.clear();
    auto make = [&](const char* name, Kind kind, bool trig, glm::vec3 pos) {
      GameObject* go = local.createObject(name);
      go->transform().setPosition(pos);
      auto* col = go->addComponent<BoxCollider>();
      col->isTrigger = trig;
      if (kind != Static) {
        auto* rb = go->addComponent<Rigidbody>();
        rb->useGravity = false;
        rb->setKinematic(kind == Kinematic);
      }
      auto* l = go->addComponent<physicstest::Listener>();
      // name is a plain char pointer; wrapping "A" in a std::string compares the text and not the
      // addresses.
      l->label = name == std::string("A") ? "a" : "b";
      l->log = &log;
      return go;
    };
    make("A", r.a, r.aTrigger, {0, 0, 0});
    // Two 1 m boxes 0.9 m apart overlap by 0.1 m, so each pair meets at once and no body has to be
    // moved.
    make("B", r.b, r.bTrigger, {0, 0.9f, 0});
    local.runFrames(4);
    // rfind with position 0 tests for a prefix. B's notes share the log and may come first, so
    // they are skipped.
    const auto heard = std::find_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("a.", 0) == 0; });
    EXPECT_EQ(heard == log.end() ? std::string() : *heard, r.expectA);
    // A silent pair must be silent on both sides, so B may not have heard anything either.
    if (!*r.expectA) {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(Triggers, MessagesArePerVolumeNotCounted) {
  // Two "ParkF" volumes one behind the other, overlapping in the middle.
  listen(trigger("ParkF1", {0, 0, 0}, {3, 3, 3}, "ParkF"), "f1");
  // The volumes cover z -1.5 to 1.5 and 0.5 to 3.5. The 1 m cart reaches the second when its
  // centre is at 0 and leaves the first at 2, so in between it is inside both. They share a tag,
  // but the notes carry object names and keep them apart.
  listen(trigger("ParkF2", {0, 0, 2}, {3, 3, 3}, "ParkF"), "f2");
  Rigidbody* rb = cart({0, 0, -3}, 2);
  listen(&rb->gameObject(), "cart");
  ASSERT_TRUE(runUntil([&] { return count("cart.enter:ParkF2") == 1; }, 200));
  EXPECT_EQ(count("cart.enter:ParkF1"), 1);
  ASSERT_TRUE(runUntil([&] { return count("cart.exit:ParkF1") == 1; }, 200));
  EXPECT_EQ(count("cart.exit:ParkF2"), 0) << "still inside the second volume";
  // Drops the earlier stays, so the counts below cover just the frames after the exit from the
  // first volume.
  log.clear();
  rt.runFrames(3);
  EXPECT_GT(count("cart.stay:ParkF2"), 0);
  EXPECT_EQ(count("cart.stay:ParkF1"), 0);
}

// A callback that throws is logged; the components after it still hear.
class Thrower : public Component {
 public:
  void onTriggerEnter(Collider&) override { throw std::runtime_error("no gate here"); }
};

TEST_F(Triggers, AThrowingListenerIsLoggedAndTheRestStillHear) {
  GameObject* gate = trigger("Gate", {0, 0, 0}, {4, 4, 4});
  // Must be added before the listener: the test shows that a component placed after the throwing
  // one is still called.
  gate->addComponent<Thrower>();
  listen(gate, "gate");
  body(box("Cart", {0, 0, 0}))->useGravity = false;
  rt.runFrames(3);
  EXPECT_EQ(count("gate.enter:Cart"), 1);
  EXPECT_TRUE(Log::containsError("Exception: no gate here"));
}

// The truck has the body but no collider; the bumper, its child, has the collider. One entry into
// the gate must reach both objects, while the gate hears of the bumper alone.
TEST_F(Triggers, ColliderOnAChildOfABodyTellsTheChildAndTheBody) {
  listen(trigger("Gate", {0, 0, 0}, {4, 4, 4}), "gate");
  GameObject* truck = rt.createObject("Truck");
  truck->transform().setPosition({0, 0, -10});
  Rigidbody* rb = body(truck, 100);
  rb->useGravity = false;
  GameObject* bumper = box("Bumper", {0, 0, -8}, {1, 1, 1}, &truck->transform());
  listen(truck, "truck");
  listen(bumper, "bumper");
  rt.runFrames(2);
  rb->setVelocity({0, 0, 5});
  // The bumper's front is at z = -7.5 and the gate begins at -2, so 5.5 m at 5 m/s take about 1.1
  // s, or 66 frames of the 120 allowed.
  ASSERT_TRUE(runUntil([&] { return count("gate.enter:Bumper") == 1; }, 120));
  rt.runFrames(1);
  EXPECT_EQ(count("truck.enter:Gate"), 1);
  EXPECT_EQ(count("bumper.enter:Gate"), 1);
  EXPECT_EQ(bumper->getComponent<BoxCollider>()->attachedRigidbody(), rb);
}

TEST_F(Triggers, ContactReportsTheOtherSideHowFastTheyMetAndWhere) {
  GameObject* ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* groundEar = listen(ground, "ground");
  GameObject* crate = box("Crate", {0, 3, 0});
  Rigidbody* rb = body(crate, 2);
  auto* crateEar = listen(crate, "crate");
  // The crate's underside falls 2.5 m, which takes about 0.7 s, or some 43 frames.
  ASSERT_TRUE(runUntil([&] { return count("crate.hit:Ground") == 1; }, 120));
  EXPECT_EQ(count("ground.hit:Crate"), 1);
  // A reference into the listener, not a copy: another enter would overwrite it, so it is read
  // before more frames run.
  const Collision& c = crateEar->lastCollision;
  EXPECT_EQ(c.rigidbody, nullptr) << "the ground is static";
  EXPECT_EQ(groundEar->lastCollision.rigidbody, rb);
  // Fell 2.5 m: about sqrt(2 g h) = 7 m/s downwards relative to the ground.
  EXPECT_NEAR(c.relativeVelocity.y, -7.0f, 0.5f);
  // Each side gets the velocity from its own point of view, so the same impact has the opposite
  // sign here.
  EXPECT_NEAR(groundEar->lastCollision.relativeVelocity.y, 7.0f, 0.5f);
  EXPECT_GT(crateEar->lastContacts, 0);
  EXPECT_NEAR(crateEar->lastContactNormal.y, 1.f, 1e-3f) << "normals point from the other side towards us";
  EXPECT_NEAR(groundEar->lastContactNormal.y, -1.f, 1e-3f);

  rt.runFrames(30);
  EXPECT_GT(count("crate.touch:Ground"), 10) << "resting contact stays";
  // Kinematic and static solids have no contacts with each other, and the move also takes the
  // crate clear of the ground. Both changes together must still send one part message to each
  // side.
  rb->setKinematic(true);
  crate->transform().setPosition({0, 5, 0});
  rt.runFrames(3);
  EXPECT_EQ(count("crate.part:Ground"), 1);
  EXPECT_EQ(count("ground.part:Crate"), 1);
}

}  // namespace

// Closes the region opened by the BEGIN macro near the top, so tests that build strings with
// std::to_string belong above this line.
TRUCKGAME_GCC12_STRING_APPEND_END
