// The same scene with the same inputs ends in the same poses, bit for bit.
#include <cstring>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Joints.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;

namespace {

// A car driving a curve into a pile of crates, a swinging hook, a gate: every
// pose after 5 s of 1/60 s frames, as raw floats.
std::vector<float> runScene() {
  // Local to the call, so a second run starts with no objects left over from the first.
  Runtime rt;
  auto make = [&](const char* name, glm::vec3 at, glm::vec3 size, float mass) {
    GameObject* go = rt.createObject(name);
    go->transform().setPosition(at);
    go->addComponent<BoxCollider>()->size = size;
    // A mass of 0 means no Rigidbody, which leaves a fixed collider such as the ground.
    if (mass > 0) go->addComponent<Rigidbody>()->mass = mass;
    return go;
  };
  make("Ground", {0, -0.5f, 0}, {200, 1, 200}, 0);
  make("Gate", {0, 1, 8}, {6, 2, 1}, 0)->getComponent<BoxCollider>()->isTrigger = true;
  std::vector<Rigidbody*> bodies;
  // Four layers of six: i % 6 picks the column and the whole-number i / 6 the layer, so crate 7 is
  // at x = -1.9, y = 1.55.
  for (int i = 0; i < 24; ++i)
    bodies.push_back(
        make("Crate", {-3.f + (i % 6) * 1.1f, 0.5f + (i / 6) * 1.05f, 14}, {1, 1, 1}, 20)->getComponent<Rigidbody>());
  GameObject* car = make("Car", {0, 0.9f, 0}, {1.8f, 0.6f, 4}, 1200);
  car->getComponent<Rigidbody>()->setCenterOfMass({0, -0.3f, 0});
  bodies.push_back(car->getComponent<Rigidbody>());
  std::vector<WheelCollider*> wheels;
  for (int i = 0; i < 4; ++i) {
    GameObject* w = rt.createObject("Wheel", &car->transform());
    // Wheels 0 and 1 are in front, 2 and 3 behind, and odd ones sit at positive x; the torque and
    // steering below rely on this order.
    w->transform().setLocalPosition({i % 2 ? 0.85f : -0.85f, -0.25f, i < 2 ? 1.4f : -1.4f});
    wheels.push_back(w->addComponent<WheelCollider>());
    wheels.back()->radius = 0.35f;
  }
  GameObject* hook = make("Hook", {4, 6, 4}, {0.4f, 0.4f, 0.4f}, 30);
  auto* rope = hook->addComponent<SpringJoint>();
  // Turned off so that the anchor set by hand on the next line is the one used.
  rope->autoConfigureConnectedAnchor = false;
  rope->connectedAnchor = {2, 9, 4};
  rope->maxDistance = 3;
  rope->spring = 50000;
  rope->damper = 500;
  bodies.push_back(hook->getComponent<Rigidbody>());

  for (int f = 0; f < 300; ++f) {
    for (int i = 0; i < 4; ++i) {
      wheels[i]->motorTorque = i >= 2 ? 500.f : 0.f;
      // The steering depends on the frame number alone, never on a clock, so both runs get
      // identical input.
      wheels[i]->steerAngle = i < 2 ? 8.f * std::sin(f * 0.02f) : 0.f;
    }
    rt.frame(1.0 / 60.0);
  }
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    const Transform& t = rb->transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    const glm::vec3 v = rb->velocity();
    // Ten floats a body, in the order the bodies were added: crates, car, hook. The test finds the
    // car by this layout.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
  }
  return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSamePosesBitForBit) {
  engine::Log::setEcho(false);
  const std::vector<float> first = runScene();
  const std::vector<float> second = runScene();
  ASSERT_EQ(first.size(), second.size());
  // Compares raw bytes, so a difference in the last bit fails; the size check above keeps the read
  // within both arrays.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // And the scene did something: the car left its spot.
  const size_t car = 24 * 10;
  // The car's block starts at 240, with x there and z at 242. It set out from the origin, so this
  // length is the ground distance covered.
  EXPECT_GT(glm::length(glm::vec3(first[car], 0, first[car + 2])), 5.f);
}

}  // namespace
