/*
 * Components to be timed: one has an empty update, and the others carry fields that scene JSON
 * fills under the names given in reflect.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"

namespace bench {

struct EmptyUpdate : engine::Component {
  void update() override;
};

struct Tagged : engine::Component {
  float speed = 0;
  std::string label;
  glm::vec3 offset{0};
  static void reflect(engine::Reflector<Tagged>& r);
};

struct Linked : engine::Component {
  // Written in the scene by id, object 3 pointing at "#o21", so loading includes resolving
  // references.
  engine::Ref<engine::GameObject> target;
  int count = 0;
  static void reflect(engine::Reflector<Linked>& r);
};

struct Flagged : engine::Component {
  bool on = false;
  std::vector<float> values;
  static void reflect(engine::Reflector<Flagged>& r);
};

}  // namespace bench
