/*
 * Sends the gorilla along a shared arc to a way-point, using the centre depth from its table row,
 * which is looked up at compile time.
 */
#include "game/animals/GorillaAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "game/animals/ArcJump.h"

namespace {
constexpr const ArcJumpRow& kGorillaArc = arcJumpRow("GorillaAnimationController");
constexpr float kHopSeconds = 1.f;
}  // namespace

void GorillaAnimationController::CustomJump(engine::GameObject* to) {
  if (!to) {
    engine::Log::error("GorillaAnimationController: CustomJump has no way-point to jump to");
    return;
  }
  // Both positions are read once here, so a way-point that moves during the hop does not change
  // the landing place.
  startRoutine(
      arcJump(transform(), transform().position(), to->transform().position(), kGorillaArc.centreDrop, kHopSeconds));
}

void GorillaAnimationController::reflect(engine::Reflector<GorillaAnimationController>& r) {
  r.field("g_Animator", &GorillaAnimationController::g_Animator)
      .method("CustomJump", &GorillaAnimationController::CustomJump);
}
REGISTER_COMPONENT(GorillaAnimationController)
