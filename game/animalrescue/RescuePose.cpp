/*
 * Teleports an object together with the non-kinematic bodies below it: their poses relative to the
 * object are recorded, the object is moved, and the poses are restored around its new place.
 */
#include "game/animalrescue/RescuePose.h"

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace rescue {

namespace {
void collectFree(engine::Transform& t, engine::Transform& root, std::vector<engine::Rigidbody*>& out) {
  for (size_t i = 0; i < t.childCount(); ++i) {
    engine::Transform* c = t.child(i);
    // Parents are listed before their children, so placeRig() sets a nested body after the one
    // above it and its final pose holds. The search also continues below kinematic bodies.
    if (auto* rb = c->gameObject().getComponent<engine::Rigidbody>(); rb && !rb->isKinematic()) out.push_back(rb);
    collectFree(*c, root, out);
  }
}
}  // namespace

void placeRig(engine::GameObject& rig, const engine::GameObject& pose) {
  engine::Transform& root = rig.transform();
  std::vector<engine::Rigidbody*> free;
  collectFree(root, root, free);
  struct Kept {
    glm::vec3 p;
    glm::quat q;
  };
  std::vector<Kept> rel;
  const glm::quat inv = glm::inverse(root.rotation());
  for (auto* rb : free) {
    const engine::Transform& t = rb->transform();
    // Has to be recorded before the root moves. With the rig turned 90 degrees and a body 120
    // about the same axis, 30 is kept; a pose at 0 then puts the body at 30.
    rel.push_back({root.inverseTransformPoint(t.position()), inv * t.rotation()});
  }
  root.setPositionAndRotation(pose.transform().position(), pose.transform().rotation());
  for (size_t i = 0; i < free.size(); ++i) {
    free[i]->transform().setPositionAndRotation(root.transformPoint(rel[i].p), root.rotation() * rel[i].q);
    free[i]->setVelocity({0, 0, 0});
    free[i]->setAngularVelocity({0, 0, 0});
  }
  // collectFree() starts at the children, so the rig's own body is stopped here.
  if (auto* rb = rig.getComponent<engine::Rigidbody>()) {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
}

}  // namespace rescue
