/*
 * Brakes the cart the elephant rides through a routine that runs once per frame, and cross-fades
 * its animations on request.
 */
#include "game/animals/ElephantController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/kits/DollyCart.h"
#include "engine/reflect/Reflector.h"

namespace {
// The slowing speed only nears 0; below this it stands (m/s).
constexpr float kStandStill = 0.01f;
}  // namespace

void ElephantController::StopElephant() { startRoutine(slowToStop()); }

engine::Routine ElephantController::slowToStop() {
  while (dollyCart && dollyCart->speed > 0) {
    float& speed = dollyCart->speed;
    // Takes off a share of the present speed, so braking is strong at first and then gentle: with
    // 0.02 s frames, 4 m/s becomes 3.84, and the cart stands after about 3 s.
    speed += (0 - speed) * std::clamp(2 * engine::Time::deltaTime(), 0.f, 1.f);
    if (speed < kStandStill) speed = 0;
    co_await engine::nextFrame();
  }
}

void ElephantController::PlayAnimation(std::string name) {
  if (e_Animator) e_Animator->CrossFade(name, 0.2f);
}

void ElephantController::reflect(engine::Reflector<ElephantController>& r) {
  r.field("e_Animator", &ElephantController::e_Animator)
      .field("dollyCart", &ElephantController::dollyCart)
      .method("StopElephant", &ElephantController::StopElephant)
      .method("PlayAnimation", &ElephantController::PlayAnimation);
}
REGISTER_COMPONENT(ElephantController)
