/*
 * Moves an object along its waypoints at a speed per second, turning it gradually toward its
 * target. Passing the last waypoint sets LastPoint and aims at the restart waypoint; from the next
 * frame on, coming near that one switches the object off.
 */
#include "game/traffic/PathFollow.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"

namespace {
// After the end the follower vanishes this much farther out than a waypoint counts as reached.
constexpr float kVanishMargin = 5.f;
}  // namespace

void pathFollow::start() { path = traffic::collectPath(PathGroup.get()); }

void pathFollow::update() { Move(); }

void pathFollow::Move() {
  const int count = static_cast<int>(path.size());
  // An index out of range leaves the object standing; it is not reset to 0.
  if (count == 0 || currentPathObject < 0 || currentPathObject >= count) return;
  engine::Transform& self = transform();

  const float d = traffic::horizontalDistance(self.position(), path[currentPathObject]->position());
  if (!LastPoint) {
    if (d <= DistanceFrompoint) {
      if (currentPathObject + 1 < count) {
        ++currentPathObject;
      } else {
        LastPoint = true;
        // A RestartingPoint outside the path falls back to the first waypoint.
        currentPathObject = RestartingPoint >= 0 && RestartingPoint < count ? RestartingPoint : 0;
      }
    }
  } else if (d <= DistanceFrompoint + kVanishMargin) {
    // With DistanceFrompoint at 1 the object vanishes within 6 units, measured horizontally.
    gameObject().setActive(false);
    return;
  }

  const float dt = engine::Time::deltaTime();
  // Read again because the index may just have advanced. The move includes the waypoint's height,
  // though reaching it is judged horizontally.
  const glm::vec3 target = path[currentPathObject]->position();
  self.setPosition(traffic::moveTowards(self.position(), target, movingSpeed * dt));
  const glm::quat heading = traffic::yawLookRotation(self.position(), target, self.rotation());
  self.setRotation(traffic::slerpClamped(self.rotation(), heading, dt * damping));
}

void pathFollow::reflect(engine::Reflector<pathFollow>& r) {
  r.field("path", &pathFollow::path)
      .field("PathGroup", &pathFollow::PathGroup)
      .field("currentPathObject", &pathFollow::currentPathObject)
      .field("RestartingPoint", &pathFollow::RestartingPoint)
      .field("movingSpeed", &pathFollow::movingSpeed)
      .field("damping", &pathFollow::damping)
      .field("DistanceFrompoint", &pathFollow::DistanceFrompoint)
      .field("LastPoint", &pathFollow::LastPoint)
      .method("Move", &pathFollow::Move);
}
REGISTER_COMPONENT(pathFollow)
