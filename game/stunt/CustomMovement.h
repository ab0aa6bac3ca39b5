#pragma once
// A scripted push: AddForce() gives the body an impulse of (0, 2, -8) in
// world axes, as a 60 fps frame would, for about half a second (a counter
// rising by twice the elapsed time until it reaches 1). The push goes with the
// physics steps rather than the frames, so it is as strong at any frame rate.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
template <class T>
class Reflector;
}  // namespace engine

class CustomMovement : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> car_rigid;

  void AddForce();

  bool pushing() const { return !pushes_.empty(); }
  void fixedUpdate() override;
  static void reflect(engine::Reflector<CustomMovement>& r);

 private:
  std::vector<float> pushes_;  // the counter of each push under way (a second AddForce runs beside the first)
};
