/*
 * Stores each object's pose relative to its parent and works out world poses on demand. Pose
 * setters end in markMoved, which stamps the transform and marks the world matrices at and below
 * it stale; localToWorldMatrix rebuilds a stale one, asking its parent first. World-space setters
 * convert through the parent and then take the same local path. The stale marking also fills the
 * lists registered through watchMoves, and the watchedBelow_ counts tell it which subtrees it may
 * not skip.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// fmod keeps the sign, so -30 stays -30 and becomes 330. Results within 1e-4 of a full turn
// collapse to 0, so a tiny negative angle does not read back as 359.9999.
float wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}

}  // namespace

glm::quat eulerToQuat(const glm::vec3& d) {
  const glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
  return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 quatToEuler(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&](int r, int c) { return m[c][r]; };  // glm is column-major
  // With the Y * X * Z order this element is -sin(x), so x comes straight from asin, in -90..90
  // before wrapping. A pitch set to 100 therefore reads back as 80, with the other two angles
  // turned by 180.
  const float sx = -R(1, 2);
  float x, y, z;
  // Beyond about 89.7 degrees both arguments of the atan2 calls below shrink towards zero and
  // heading and roll can no longer be told apart.
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {  // looking straight up or down: fold the roll into the heading
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // For example (90, 50, 20) reads back as (90, 30, 0): the same orientation, with the roll
    // taken off the heading.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

namespace {
// Counts every move of every transform: a transform's version is the newest
// stamp along its parent chain, so it changes whenever it or an ancestor
// moves, and never comes back to a value it had.
uint64_t g_moveCount = 1;
}  // namespace

Transform::Transform() { skipFrameCalls(); }

uint64_t Transform::version() const {
  uint64_t v = stamp_;
  for (const GameObject* o = gameObject().parent(); o; o = o->parent()) v = std::max(v, o->transform().stamp_);
  return v;
}

void Transform::markMoved() {
  // The counter starts at 1 and is raised first, so stamps of moved transforms start at 2 and
  // version() is never 0, the value changeSeen_ uses for "changed".
  stamp_ = ++g_moveCount;
  invalidateWorld();
}

void Transform::invalidateWorld() {
  worldDirty_ = true;
  // Clearing the pointer as it is pushed keeps a transform from being listed twice for one mark;
  // the ancestors' counts drop in the same step.
  if (movedList_) {
    movedList_->push_back(this);
    movedList_ = nullptr;
    countWatched(-1);
  }
  // Moving a parent three times with no read in between walks its subtree once. A watched
  // descendant forces the walk even when all matrices are stale, since it still has to be put on
  // its list.
  if (belowStale_ && watchedBelow_ == 0) return;
  for (auto& ch : gameObject().children()) ch->transform().invalidateWorld();
  belowStale_ = true;
}

// Starts at the parent: a transform's own mark is not part of its own watchedBelow_.
void Transform::countWatched(int delta) const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    o->transform().watchedBelow_ = static_cast<uint32_t>(static_cast<int>(o->transform().watchedBelow_) + delta);
}

void Transform::watchMoves(std::vector<Transform*>* movedList) {
  const bool was = movedList_ != nullptr;
  movedList_ = movedList;
  // Only gaining or losing a mark changes the counts; swapping one list for another leaves them
  // alone.
  if (was != (movedList != nullptr)) countWatched(movedList ? 1 : -1);
}

// Must run while the old parent is still linked, because countWatched climbs the parent chain. A
// marked object with two marked descendants takes 3 off each old ancestor; joinedParent adds them
// to the new ones.
void Transform::leavingParent() {
  if (const int n = watchedInSubtree()) countWatched(-n);
}

void Transform::joinedParent() {
  if (const int n = watchedInSubtree()) countWatched(n);
  // Under another parent its world matrix and those below are stale.
  invalidateWorld();
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  markMoved();
}
void Transform::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  markMoved();
}
void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  markMoved();
}
glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerToQuat(d)); }

const glm::mat4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.f), localScale_);
    const Transform* p = parent();
    world_ = p ? p->localToWorldMatrix() * local : local;
    worldDirty_ = false;
    // Clearing the direct parent's flag is enough: a grandparent's flag was cleared when the
    // parent's own matrix was last rebuilt.
    if (p) p->belowStale_ = false;  // this one is current again
  }
  return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
  const Transform* p = parent();
  // Composed from quaternions rather than taken from the matrix, so scale cannot distort it.
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setPosition(const glm::vec3& p) {
  const Transform* par = parent();
  // Under an unrotated, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as (2,
  // 0, 0).
  setLocalPosition(par ? glm::vec3(par->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}
void Transform::setRotation(const glm::quat& q) {
  const Transform* par = parent();
  setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  // One move for both, so the children are told once.
  const Transform* par = parent();
  localPosition_ = par ? glm::vec3(par->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p;
  localRotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
  markMoved();
}
glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }
// Multiplies scales axis by axis and ignores rotation, so it is only approximate for a turned
// child under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::translate(const glm::vec3& d, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) setLocalRotation(localRotation_ * turn);
  else setRotation(turn * rotation());
}

void Transform::rotate(const glm::vec3& e, Space space) {
  const glm::quat turn = eulerToQuat(e);
  if (space == Space::Self) setLocalRotation(localRotation_ * turn);
  else setRotation(turn * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Our forward is +Z: build the basis directly rather than through a camera helper.
  glm::vec3 right = glm::cross(worldUp, dir);
  // The cross product vanishes when dir runs along worldUp, such as looking straight up with the
  // default; world X then serves as the right axis.
  if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
  right = glm::normalize(right);
  const glm::vec3 up = glm::cross(dir, right);
  setRotation(glm::quat_cast(glm::mat3(right, up, dir)));
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
// Applies rotation only, so the length of d is kept whatever the scale.
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

size_t Transform::childCount() const { return gameObject().children().size(); }
Transform* Transform::child(size_t i) const {
  const auto& ch = gameObject().children();
  return i < ch.size() ? &ch[i]->transform() : nullptr;
}
Transform* Transform::find(std::string_view path) const {
  GameObject* go = gameObject().findChild(path);
  return go ? &go->transform() : nullptr;
}

// The walk begins at this transform, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

}  // namespace engine
