#pragma once
// The physics of one runtime, on Bullet: a System made on first use.
//
// Every fixed step it (1) applies what changed in the scene: colliders,
// bodies, wheels and joints switched on or off, moved between bodies, or
// with new settings; (2) brings in the transforms scripts moved (a moved
// body is teleported, a kinematic one swept); (3) steps Bullet once by the
// fixed step; (4) writes the poses of moving bodies back to their
// transforms; (5) sends trigger and contact messages: enter when a pair of
// colliders starts touching, stay every step while it does, exit when it
// stops or when either collider, its object or its body goes away. (A contact
// whose bodies are both asleep, or asleep on something static, holds its stay
// messages until one of them wakes.) Messages
// go to the components of both objects, and to the body's object when a
// collider sits on a child of its body. Static colliders never message each
// other; a kinematic body gets trigger messages against static colliders but
// no contacts with them.
//
// Queries see the scene as it is when they are made.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;

namespace engine {

namespace physics {
class World;
}

class PhysicsWorld final : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current runtime's world, made on first use.
  static PhysicsWorld& get();
  // The current runtime's world if it has one.
  static PhysicsWorld* find();

  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);

  // The nearest collider along the ray, within maxDistance.
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = kInfiniteDistance, const QueryFilter& filter = {});
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kInfiniteDistance, const QueryFilter& filter = {});
  // Up to 32 rays in turn, each as raycast() would cast it, with the world
  // brought up to date once for all of them: for the sensors of one object.
  // Bit i of the result tells whether ray i hit (then hits[i] holds the hit);
  // with untilFirstHit the rays after the first that hits are not cast.
  uint32_t raycastEach(const Ray* rays, int count, RaycastHit* hits, const QueryFilter& filter = {},
                       bool untilFirstHit = false);
  // Colliders overlapping a box (centre, half sizes, rotation) or a sphere,
  // in the order they were switched on.
  std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1, 0, 0, 0), const QueryFilter& filter = {});
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter = {});

  struct Stats {
    int bodies = 0;
    int colliders = 0;
    int touchingPairs = 0;
    int steps = 0;
    double stepSeconds = 0;  // wall time spent in steps so far, for the stats readout
  };
  Stats stats() const;
  // Wall time spent in steps so far, in seconds (cheaper than stats()).
  double stepSeconds() const { return stepSeconds_; }

  // The Bullet world behind it, for tools and benchmarks.
  btDiscreteDynamicsWorld& bulletWorld();
  physics::World& impl() { return *world_; }

  void fixedStep(float dt) override;
  void objectDestroying(GameObject& go) override;
  void componentDestroying(Component& c) override;

 private:
  std::unique_ptr<physics::World> world_;
  double stepSeconds_ = 0;
};

// Shorthands for the current runtime's world.
class Physics {
 public:
  static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfiniteDistance, const QueryFilter& filter = {}) {
    return PhysicsWorld::get().raycast(origin, direction, hit, maxDistance, filter);
  }
  static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfiniteDistance,
                      const QueryFilter& filter = {}) {
    RaycastHit hit;
    return PhysicsWorld::get().raycast(origin, direction, hit, maxDistance, filter);
  }
  static uint32_t raycastEach(const Ray* rays, int count, RaycastHit* hits, const QueryFilter& filter = {},
                              bool untilFirstHit = false) {
    return PhysicsWorld::get().raycastEach(rays, count, hits, filter, untilFirstHit);
  }
  static std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfiniteDistance, const QueryFilter& filter = {}) {
    return PhysicsWorld::get().raycastAll(origin, direction, maxDistance, filter);
  }
  static std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                           const QueryFilter& filter = {}) {
    return PhysicsWorld::get().overlapBox(center, halfExtents, rotation, filter);
  }
  static std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter = {}) {
    return PhysicsWorld::get().overlapSphere(center, radius, filter);
  }
  static glm::vec3 gravity() { return PhysicsWorld::get().gravity(); }
  static void setGravity(const glm::vec3& g) { PhysicsWorld::get().setGravity(g); }
};

}  // namespace engine
