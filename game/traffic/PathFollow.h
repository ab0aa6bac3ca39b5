#pragma once
// Moves its object once along a waypoint path, then toward the restart
// waypoint, and switches the object off when it comes near that point.
#include "engine/core/Component.h"
#include "game/traffic/TrafficPath.h"

namespace engine {
template <class T>
class Reflector;
}

class pathFollow : public engine::Component {
 public:
  traffic::Path path;  // collected at start
  engine::Ref<engine::Transform> PathGroup;
  int currentPathObject = 0;
  int RestartingPoint = 0;
  float movingSpeed = 1;        // distance units per second
  float damping = 1;            // turning rate factor
  float DistanceFrompoint = 1;  // a waypoint counts as reached this near (horizontally)
  bool LastPoint = false;       // the last waypoint has been passed

  // One frame of path following.
  void Move();

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<pathFollow>& r);
};
