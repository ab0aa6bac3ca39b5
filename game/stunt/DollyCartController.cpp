/*
 * Both public calls start a coroutine that changes the cart's speed once a frame and ends when the
 * speed is no longer above zero or the cart reference is empty.
 */
#include "game/stunt/DollyCartController.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/kits/DollyCart.h"
#include "engine/reflect/Reflector.h"

void DollyCartController::StopObject() { startRoutine(stop()); }
void DollyCartController::SlowObject() { startRoutine(slow()); }

engine::Routine DollyCartController::stop() {
  while (dollyCart && dollyCart->speed > 0) {
    dollyCart->speed -= 2 * engine::Time::deltaTime();
    co_await engine::nextFrame();
  }
}

engine::Routine DollyCartController::slow() {
  while (dollyCart && dollyCart->speed > 0) {
    const float s = dollyCart->speed;
    // The cap at 1 keeps a long frame from overshooting half the speed. At 60 fps k is about
    // 0.033, so 6 becomes 5.9.
    const float k = std::min(1.f, 2 * engine::Time::deltaTime());
    dollyCart->speed = s + (s * 0.5f - s) * k;
    co_await engine::nextFrame();
  }
}

void DollyCartController::reflect(engine::Reflector<DollyCartController>& r) {
  r.field("dollyCart", &DollyCartController::dollyCart)
      .method("StopObject", &DollyCartController::StopObject)
      .method("SlowObject", &DollyCartController::SlowObject);
}
REGISTER_COMPONENT(DollyCartController)
