#pragma once
// Colliders: the shapes bodies collide with and the trigger volumes that tell
// components when something enters, stays in or leaves them.
//
// A collider belongs to the nearest Rigidbody at or above its object; without
// one it is static. Settings are plain fields: the world reads them before
// every step (and before every query), so a change made by a script takes
// effect at the next step. A mesh collider reads its vertices once; call
// refresh() after changing them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class Reflector;
class Rigidbody;

namespace physics {
struct ColliderRec;
struct ShapeBuild;
class World;
}  // namespace physics

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.f};  // local to the object, before its scale
  int layer = 0;          // 0..31, for query filters
  float friction = 0.6f;  // 0 slides, 1 grips
  float bounciness = 0;   // 0 stops dead, 1 bounces back fully

  // The body this collider belongs to, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view t) const;
  // World-space box around the collider as the world last placed it.
  struct Bounds {
    glm::vec3 min{0.f}, max{0.f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
  };
  Bounds bounds() const;
  // Rebuilds the shape from its settings now (mesh colliders after new vertices).
  void refresh();

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<Collider>& r);

  // The Bullet shape for this collider at the given absolute world scale.
  virtual void buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool forBody) const = 0;
  // The settings the shape is made from, compared before every step.
  virtual std::array<float, 6> shapeKey() const = 0;
  // Volume at scale 1, to weigh colliders for an automatic centre of mass.
  virtual float volume() const = 0;

 private:
  friend class physics::World;
  physics::ColliderRec* rec_ = nullptr;
  int refreshCount_ = 0;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.f};
  void buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool forBody) const override;
  std::array<float, 6> shapeKey() const override { return {size.x, size.y, size.z, 0, 0, 0}; }
  float volume() const override { return size.x * size.y * size.z; }
  static void reflect(Reflector<BoxCollider>& r);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  void buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool forBody) const override;
  std::array<float, 6> shapeKey() const override { return {radius, 0, 0, 0, 0, 0}; }
  float volume() const override { return 4.18879f * radius * radius * radius; }
  static void reflect(Reflector<SphereCollider>& r);
};

// A capsule along one local axis (0 = X, 1 = Y, 2 = Z); height includes both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;
  void buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool forBody) const override;
  std::array<float, 6> shapeKey() const override { return {radius, height, static_cast<float>(direction), 0, 0, 0}; }
  float volume() const override;
  static void reflect(Reflector<CapsuleCollider>& r);
};

// A triangle mesh (static or kinematic use only), or its convex hull when
// `convex` is set. A moving body always collides with the hull.
class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  bool convex = false;
  void buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool forBody) const override;
  std::array<float, 6> shapeKey() const override {
    return {static_cast<float>(vertices.size()), static_cast<float>(triangles.size()), convex ? 1.f : 0.f, 0, 0, 0};
  }
  float volume() const override;
  static void reflect(Reflector<MeshCollider>& r);
};

}  // namespace engine
