#pragma once
// Keyframed motion of one transform, shared by animator states, legacy clips
// and timeline tracks. Each channel is optional (no keys: not driven):
//   position, scale  local, interpolated between keys;
//   rotation         local Euler degrees, interpolated angle by angle, so
//                    keys 0 and 360 turn a full circle;
//   active           switches the object on or off at each key's time.
// A key's ease shapes the stretch from it to the next key. Before the first
// key a channel holds the first value, after the last the last.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Ease.h"

namespace engine {

template <class T>
class Reflector;
class Transform;

struct Vec3Key {
  float time = 0;
  glm::vec3 value{0.f};
  Ease ease = Ease::Linear;
  static void reflect(Reflector<Vec3Key>& r);
};

struct BoolKey {
  float time = 0;
  bool value = true;
  static void reflect(Reflector<BoolKey>& r);
};

// A transform's pose as far as some channels drive it.
struct Pose {
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  std::optional<glm::vec3> scale;
  std::optional<bool> active;
};

struct TransformKeys {
  std::vector<Vec3Key> position;
  std::vector<Vec3Key> rotation;
  std::vector<Vec3Key> scale;
  std::vector<BoolKey> active;

  // Time of the last key of any channel.
  float endTime() const;
  Pose sample(float time) const;
  static void reflect(Reflector<TransformKeys>& r);
};

// Keys for the object at `path` below the animated object ("" is the object
// itself, "Door/Hinge" a grandchild).
struct AnimTrack : TransformKeys {
  std::string path;
  static void reflect(Reflector<AnimTrack>& r);
};

glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, float time);

// The current local pose of the channels `like` drives.
Pose capturePose(const Transform& t, const Pose& like);
// Applies what the pose holds; switching objects on or off included.
void applyPose(Transform& t, const Pose& pose);
// From a to b by w (0..1), channel by channel; channels only one side has
// are taken from that side.
Pose blendPose(const Pose& a, const Pose& b, float w);

// Sums poses by weight (legacy clips playing together).
class PoseMix {
 public:
  void add(const Pose& p, float weight);
  Pose result() const;

 private:
  glm::vec3 pos_{0.f}, scale_{0.f};
  glm::vec4 rot_{0.f};
  float posW_ = 0, rotW_ = 0, scaleW_ = 0, activeW_ = -1;
  bool active_ = false;
  bool haveRot_ = false;
  glm::quat firstRot_{1, 0, 0, 0};
};

}  // namespace engine
