#pragma once
// The elephant rides a cart along a track; StopElephant slows the cart to a
// stand (each frame the speed moves toward 0 by twice the frame time).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class DollyCart;
template <class T>
class Reflector;
}  // namespace engine

class ElephantController : public engine::Component {
 public:
  engine::Ref<engine::Animator> e_Animator;
  engine::Ref<engine::DollyCart> dollyCart;

  void StopElephant();
  void PlayAnimation(std::string name);

  ElephantController() { skipFrameCalls(); }
  static void reflect(engine::Reflector<ElephantController>& r);

 private:
  engine::Routine slowToStop();
};
