#pragma once
// Small traffic scenes built in code: paths, tagged blocks, the ground, and
// the two kinds of car from their templates.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace traffictest {

using namespace engine;

struct TrafficScene {
  Runtime rt;

  GameObject* path(const std::vector<glm::vec3>& points, const char* name = "Path") {
    GameObject* root = rt.createObject(name);
    int i = 0;
    for (const glm::vec3& p : points)
      rt.createObject(std::string(name) + std::to_string(i++), &root->transform())->transform().setPosition(p);
    return root;
  }

  // A box collider standing in the world, with a tag (and a body when asked).
  GameObject* block(const char* tag, glm::vec3 position, glm::vec3 size = glm::vec3(1), bool dynamic = false) {
    GameObject* go = rt.createObject(std::string("Block ") + tag);
    go->tag = tag;
    go->transform().setPosition(position);
    go->addComponent<BoxCollider>()->size = size;
    if (dynamic) {
      auto* rb = go->addComponent<Rigidbody>();
      rb->useGravity = false;
      rb->mass = 2000;
    }
    return go;
  }

  GameObject* ground() {
    GameObject* g = rt.createObject("Ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->size = {2000, 1, 2000};
    return g;
  }

  // A car from one of the traffic templates, with its driver component
  // swapped for `driverType` when given. Left asleep until placed.
  GameObject* car(const char* templateName, glm::vec3 position, float heading = 0, const char* driverType = nullptr);
};

}  // namespace traffictest
