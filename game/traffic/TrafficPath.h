#pragma once
// Waypoint paths and the motion helpers the traffic drivers share.
//
// A path is an object whose descendants are the waypoints: depth first,
// parent before children, the root itself left out. Objects switched off are
// skipped together with everything below them; whether the root itself is
// switched on does not matter, so a path group may be kept hidden.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Motion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace traffic {

using Path = std::vector<engine::Ref<engine::Transform>>;

// The waypoints below `root` (none when root is null).
Path collectPath(const engine::Transform* root);

// Distance on the ground plane, height ignored.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b);

// The drivers' blends and steps are the engine's (engine/core/Motion.h).
using engine::lerpClamped;
using engine::moveTowards;
using engine::slerpClamped;
using engine::yawLookRotation;

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float roundHalfEven(float x);

// Index of the waypoint after `current` on a path of `count` waypoints;
// after the last one it is `restart` (0 when `restart` is not on the path).
int nextWaypoint(int current, int count, int restart);

}  // namespace traffic
