/*
 * Samples keyed channels into a Pose, whose empty optionals mean "not driven", and carries poses
 * to and from a Transform. Poses can be combined in pairs with blendPose, or in any number through
 * PoseMix. Keys must be stored in rising time order, because the search stops at the first later
 * key and endTime reads just the last one; nothing here sorts them.
 */
#include "engine/anim/Keyframes.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

namespace engine {

void Vec3Key::reflect(Reflector<Vec3Key>& r) {
  r.field("time", &Vec3Key::time).field("value", &Vec3Key::value).field("ease", &Vec3Key::ease);
}

void BoolKey::reflect(Reflector<BoolKey>& r) { r.field("time", &BoolKey::time).field("value", &BoolKey::value); }

void TransformKeys::reflect(Reflector<TransformKeys>& r) {
  r.field("position", &TransformKeys::position)
      .field("rotation", &TransformKeys::rotation)
      .field("scale", &TransformKeys::scale)
      .field("active", &TransformKeys::active);
}

void AnimTrack::reflect(Reflector<AnimTrack>& r) { r.field("path", &AnimTrack::path).base<TransformKeys>(); }

namespace {
// Index of the last key at or before `time`; -1 when time is before them all.
template <class K>
int keyAt(const std::vector<K>& keys, float time) {
  // With several keys at the same time the last one wins: times 0, 1, 1, 2 sampled at 1 give index
  // 2.
  int i = -1;
  for (size_t k = 0; k < keys.size() && keys[k].time <= time; ++k) i = static_cast<int>(k);
  return i;
}
}  // namespace

glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, float time) {
  if (keys.empty()) return glm::vec3(0.f);
  const int i = keyAt(keys, time);
  if (i < 0) return keys.front().value;
  if (i + 1 >= static_cast<int>(keys.size())) return keys[i].value;
  const Vec3Key& a = keys[i];
  const Vec3Key& b = keys[i + 1];
  const float span = b.time - a.time;
  // keyAt leaves a.time <= time < b.time. Keys at 1 and 3 sampled at 1.5 give u = 0.25, which
  // OutQuad turns into 0.4375.
  const float u = span > 0 ? (time - a.time) / span : 1.f;
  return glm::mix(a.value, b.value, ease(a.ease, u));
}

float TransformKeys::endTime() const {
  float end = 0;
  for (auto* keys : {&position, &rotation, &scale})
    if (!keys->empty()) end = std::max(end, keys->back().time);
  if (!active.empty()) end = std::max(end, active.back().time);
  return end;
}

Pose TransformKeys::sample(float time) const {
  Pose p;
  // The emptiness tests keep an undriven channel unset; sampleKeys alone would return zero for it.
  if (!position.empty()) p.position = sampleKeys(position, time);
  if (!rotation.empty()) p.rotation = eulerToQuat(sampleKeys(rotation, time));
  if (!scale.empty()) p.scale = sampleKeys(scale, time);
  if (!active.empty()) {
    const int i = keyAt(active, time);
    p.active = active[i < 0 ? 0 : i].value;
  }
  return p;
}

// `like` serves purely as a mask: which channels it holds matters, their values do not.
Pose capturePose(const Transform& t, const Pose& like) {
  Pose p;
  if (like.position) p.position = t.localPosition();
  if (like.rotation) p.rotation = t.localRotation();
  if (like.scale) p.scale = t.localScale();
  if (like.active) p.active = t.gameObject().activeSelf();
  return p;
}

void applyPose(Transform& t, const Pose& pose) {
  if (pose.position) t.setLocalPosition(*pose.position);
  if (pose.rotation) t.setLocalRotation(*pose.rotation);
  if (pose.scale) t.setLocalScale(*pose.scale);
  // Switched last, when the object already has its new place, and only on a real change.
  if (pose.active && t.gameObject().activeSelf() != *pose.active) t.gameObject().setActive(*pose.active);
}

// A channel held by one side ignores w, so one that only b has is at b's full value even at w = 0.
Pose blendPose(const Pose& a, const Pose& b, float w) {
  Pose p;
  auto mixVec = [&](const std::optional<glm::vec3>& x, const std::optional<glm::vec3>& y) -> std::optional<glm::vec3> {
    if (x && y) return glm::mix(*x, *y, w);
    return y ? y : x;
  };
  p.position = mixVec(a.position, b.position);
  p.scale = mixVec(a.scale, b.scale);
  if (a.rotation && b.rotation) p.rotation = glm::slerp(*a.rotation, *b.rotation, w);
  else p.rotation = b.rotation ? b.rotation : a.rotation;
  p.active = b.active ? b.active : a.active;  // switching has no in-between
  return p;
}

// Each channel sums its own weights, so a pose that lacks a channel does not dilute it. Positions
// 10 at weight 1 and 20 at weight 0.5 give 20 / 1.5, about 13.3.
void PoseMix::add(const Pose& p, float weight) {
  if (weight <= 0) return;
  if (p.position) {
    pos_ += *p.position * weight;
    posW_ += weight;
  }
  if (p.scale) {
    scale_ += *p.scale * weight;
    scaleW_ += weight;
  }
  if (p.rotation) {
    // q and -q are the same rotation. Flipping to the side of the first one keeps equal rotations
    // from cancelling in the sum.
    glm::quat q = *p.rotation;
    if (!haveRot_) {
      firstRot_ = q;
      haveRot_ = true;
    } else if (glm::dot(firstRot_, q) < 0) {
      q = -q;
    }
    rot_ += glm::vec4(q.x, q.y, q.z, q.w) * weight;
    rotW_ += weight;
  }
  // On or off cannot be averaged: the heaviest pose decides, and the first added wins a tie.
  if (p.active && weight > activeW_) {
    activeW_ = weight;
    active_ = *p.active;
  }
}

Pose PoseMix::result() const {
  Pose p;
  if (posW_ > 0) p.position = pos_ / posW_;
  if (scaleW_ > 0) p.scale = scale_ / scaleW_;
  if (rotW_ > 0) {
    const glm::vec4 v = rot_ / rotW_;
    const float len = glm::length(v);
    // A sum too short to give a direction leaves the rotation unset. The quaternion constructor
    // takes w first, while the vector holds it last.
    if (len > 1e-6f) p.rotation = glm::quat(v.w / len, v.x / len, v.y / len, v.z / len);
  }
  if (activeW_ >= 0) p.active = active_;
  return p;
}

}  // namespace engine
