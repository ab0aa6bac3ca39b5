#pragma once
// Position, rotation and scale of an object, local to its parent. Y is up, +Z
// forward, +X right; angles are degrees. Euler angles apply Z, then X, then Y
// and read back in 0..360.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { Self, World };

class alignas(64) Transform final : public Component {
 public:
  Transform();
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  void translate(const glm::vec3& delta, Space space = Space::Self);
  // Turns about an axis: a local one unless told to use world axes.
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 transformDirection(const glm::vec3& d) const;
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const;
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  Transform* parent() const;
  // Moves this object under another (or to the scene root with nullptr).
  // worldPositionStays keeps the world pose; otherwise the local pose is kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* child(size_t index) const;
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  bool isChildOf(const Transform& other) const;

  // True once this transform or an ancestor has moved since the flag was
  // last cleared; systems that mirror transforms clear it once they have
  // caught up. New transforms start with it set.
  bool hasChanged() const { return version() != changeSeen_; }
  void setHasChanged(bool changed) { changeSeen_ = changed ? 0 : version(); }
  // Goes up whenever this transform or an ancestor moves (it is never 0):
  // mirrors of the scene (physics) compare it to skip what has not moved.
  uint64_t version() const;
  // A mirror of the scene (physics) that follows only what moved marks the
  // transforms it mirrors: the first move of a marked transform (or of an
  // ancestor) puts it on the mirror's list and unmarks it, so the mirror
  // visits what changed rather than everything. The list must outlive the mark.
  void watchMoves(std::vector<Transform*>* movedList);
  bool movesWatched() const { return movedList_ != nullptr; }

 private:
  friend class ObjectAccess;
  // World matrices are worked out when read. A move stamps the transform
  // that moved and marks the world matrices below it stale; the marking stops
  // where everything below is stale already (nobody read it since), unless a
  // watched transform lies below.
  void markMoved();
  void invalidateWorld();
  void countWatched(int delta) const;  // on every ancestor's `watchedBelow_`
  int watchedInSubtree() const { return static_cast<int>(watchedBelow_) + (movedList_ ? 1 : 0); }
  // Hooks for ObjectAccess, around moving this object between parents.
  void leavingParent();
  void joinedParent();

  // What a move writes and a pose read needs comes first, right after the
  // component's own fields, in the object's second cache line (the object is
  // aligned to lines): moving a transform touches that one line. Scenes with
  // many moving parts (a road full of traffic and its wheels) are bound by
  // such lines once they outgrow the caches.
  uint64_t stamp_ = 1;  // the move counter when this transform itself last moved
  std::vector<Transform*>* movedList_ = nullptr;
  mutable uint32_t watchedBelow_ = 0;  // watched transforms among the descendants
  mutable bool worldDirty_ = true;     // world_ is stale
  mutable bool belowStale_ = false;    // every descendant's world_ is stale
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localPosition_{0.f};
  glm::vec3 localScale_{1.f};
  uint64_t changeSeen_ = 0;  // version() when hasChanged was cleared (0: set)
  mutable glm::mat4 world_{1.f};
};

// Euler helpers with the engine's convention (Z, then X, then Y; degrees).
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& q);  // each angle in 0..360

}  // namespace engine
