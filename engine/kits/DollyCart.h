#pragma once
// A cart that travels along a track at a settable speed: the camera rigs of
// show shots ride on one.
//
// The track is a polyline through the track object's direct children, in
// order (local positions read in world space each frame, so a moving track
// carries its cart). The cart moves its own transform: `position` is the
// distance travelled along the track in metres, `speed` in metres per
// second (negative runs backwards). At either end the cart stops, or wraps
// round when `loop` is set. With `faceAlong` the cart turns to look down the
// track; an optional `lookAt` target wins over that. A cart can also look at
// whatever carries the tag `lookAtTag` (found when it first appears, for
// targets made while the game runs).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Reflector;
class Transform;

class DollyTrack : public Component {
 public:
  bool loop = false;

  // The points in world space and the length of the polyline (closed when looped).
  std::vector<glm::vec3> points() const;
  float length() const;
  // The world point at a distance along the track (clamped or wrapped) and the
  // direction of travel there.
  glm::vec3 pointAt(float distance, glm::vec3* direction = nullptr) const;

  void awake() override { skipFrameCalls(); }
  static void reflect(Reflector<DollyTrack>& r);
};

class DollyCart : public Component {
 public:
  Ref<DollyTrack> track;
  float speed = 0;     // m/s along the track
  float position = 0;  // m travelled from the first point
  bool faceAlong = true;
  Ref<Transform> lookAt;
  std::string lookAtTag;

  bool atEnd() const;  // stopped at the far (or, backwards, the near) end

  void start() override;
  void update() override;
  static void reflect(Reflector<DollyCart>& r);

 private:
  void place();
};

}  // namespace engine
