/*
 * Steps through animation clips by hand, turning a step counter into a clip time that is set and
 * sampled each frame. start() fetches the animation and its clip names, and Step() does nothing
 * without them. Step() picks the clip and a fraction from 0 to 1, which update() then scales by
 * the clip's length.
 */
#include "game/animalrescue/AnimStepper.h"

#include <algorithm>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Input.h"
#include "engine/reflect/Reflector.h"

namespace {
constexpr float kEndMargin = 1e-4f;  // s
}  // namespace

void AnimStepper::start() {
  if (!target) return;
  anim = target->getComponent<engine::LegacyAnimation>();
  if (anim) clips = anim->clipNames();
}

void AnimStepper::Step() {
  if (!anim || clips.empty() || numsteps < 1) return;
  cranim = std::clamp(cranim, 0, static_cast<int>(clips.size()) - 1);
  // The counter starts at -1, so the first release lands on step 0, the clip's first pose.
  ++crstep;
  if (crstep >= numsteps) {
    if (auto* s = anim->state(clips[cranim])) {
      s->weight = 0;
      s->enabled = false;
    }
    cranim = (cranim + 1) % static_cast<int>(clips.size());
    crstep = 0;
  }
  crname = clips[cranim];
  if (auto* s = anim->state(crname)) {
    s->weight = 1;
    s->enabled = true;
  }
  // With 7 steps, step 3 gives 3/6 = 0.5; a single step would divide by zero, so it takes the end
  // pose.
  crtime = numsteps > 1 ? std::min(1.f, static_cast<float>(crstep) / static_cast<float>(numsteps - 1)) : 1.f;
}

void AnimStepper::update() {
  if (engine::Input::pointerUp()) Step();
  if (crstep < 0 || !anim || crname.empty()) return;
  if (auto* s = anim->state(crname)) {
    // a hair before the very end, so a play-once clip is not over (and rewound) at its last pose
    s->time = std::min(crtime * s->length, std::max(0.f, s->length - kEndMargin));
    s->speed = 0;
    anim->Sample();
  }
}

void AnimStepper::reflect(engine::Reflector<AnimStepper>& r) {
  using T = AnimStepper;
  r.field("target", &T::target)
      .field("numsteps", &T::numsteps)
      .field("cranim", &T::cranim)
      .field("crstep", &T::crstep)
      .field("crname", &T::crname)
      .field("crtime", &T::crtime)
      .field("anim", &T::anim)
      .field("clips", &T::clips)
      .method("Step", &T::Step);
}
REGISTER_COMPONENT(AnimStepper)
