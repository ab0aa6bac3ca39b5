#pragma once
// Props that keep turning: by a fixed step every frame, or at a rate about
// their own up or right axis.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class Reflector;
}

// Turns by (x, y, z) degrees every frame, whatever the frame time.
class RotateObjects : public engine::Component {
 public:
  float x = 0, y = 0, z = 0;
  void update() override;
  static void reflect(engine::Reflector<RotateObjects>& r);
};

// Turns about its up axis at rotationSpeed degrees per second.
class rotaion : public engine::Component {
 public:
  float rotationSpeed = 120;
  void update() override;
  static void reflect(engine::Reflector<rotaion>& r);
};

// Turns about its right axis at rotationSpeed degrees per second.
class rotaion1 : public engine::Component {
 public:
  float rotationSpeed = 100;
  void update() override;
  static void reflect(engine::Reflector<rotaion1>& r);
};
