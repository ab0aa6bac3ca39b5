/*
 * Copies the motion of a physics wheel onto a separate mesh in the order spin, steer, place; the
 * wheel is only read.
 */
#include "game/menu/TruckSelWheelVisual.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/Reflector.h"

void TruckSelWheelVisual::update() {
  engine::Transform* mesh = wheelMesh.get();
  engine::WheelCollider* w = wheel.get();
  if (!mesh || !w) return;

  // Revolutions per minute become degrees per second: 60 rpm is 360 degrees a second, or 7.2 in a
  // frame of 0.02 s.
  mesh->rotate({1, 0, 0}, w->rpm() / 60.f * 360.f * engine::Time::deltaTime());
  glm::vec3 euler = mesh->localEulerAngles();
  // The yaw is set outright, not added, so steering does not pile up from frame to frame.
  euler.y = w->steerAngle - euler.z;
  mesh->setLocalEulerAngles(euler);

  const engine::Transform& at = w->transform();
  const glm::vec3 centre = at.transformPoint(w->center);
  const glm::vec3 up = at.up();
  engine::RaycastHit hit;
  engine::QueryFilter filter;
  filter.hitTriggers = false;
  // Keeps the ray from stopping at the truck's own body.
  filter.ignoreBody = w->attachedRigidbody();
  // With radius 0.5 and travel 0.3 the ray is 0.8 long. A hit at its very end puts the mesh 0.3
  // below the centre, just where the other branch hangs it, so the wheel does not jump on losing
  // the ground.
  if (engine::PhysicsWorld::get().raycast(centre, -up, hit, w->radius + w->suspensionDistance, filter))
    mesh->setPosition(hit.point + up * w->radius);
  else mesh->setPosition(centre - up * w->suspensionDistance);
}

void TruckSelWheelVisual::reflect(engine::Reflector<TruckSelWheelVisual>& r) {
  r.field("wheelMesh", &TruckSelWheelVisual::wheelMesh).field("wheel", &TruckSelWheelVisual::wheel);
}

REGISTER_COMPONENT(TruckSelWheelVisual)
