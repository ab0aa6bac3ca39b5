#pragma once
// Builds a ground plane and four-wheeled vehicles with a controller in the
// current runtime.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace vehicletest {

inline engine::GameObject* ground(engine::Runtime& rt) {
  engine::GameObject* g = rt.createObject("Ground");
  g->transform().setPosition({0, -0.5f, 0});
  g->addComponent<engine::BoxCollider>()->size = {1000, 1, 1000};
  return g;
}

// A 1200 kg car on 0.35 m wheels, its origin 0.9 m up when standing.
inline engine::VehicleController* car(engine::Runtime& rt, const std::string& name, glm::vec3 at, float heading = 0) {
  engine::GameObject* go = rt.createObject(name);
  go->transform().setPositionAndRotation(at, glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
  go->addComponent<engine::BoxCollider>()->size = {1.8f, 0.6f, 4};
  auto* rb = go->addComponent<engine::Rigidbody>();
  rb->mass = 1200;
  rb->setCenterOfMass({0, -0.3f, 0});
  const glm::vec3 mounts[4] = {
      {-0.85f, -0.25f, 1.4f}, {0.85f, -0.25f, 1.4f}, {-0.85f, -0.25f, -1.4f}, {0.85f, -0.25f, -1.4f}};
  for (const glm::vec3& m : mounts) {
    engine::GameObject* w = rt.createObject(name + "Wheel", &go->transform());
    w->transform().setLocalPosition(m);
    w->addComponent<engine::WheelCollider>()->radius = 0.35f;
  }
  return go->addComponent<engine::VehicleController>();
}

}  // namespace vehicletest
