#pragma once
// A viewing aid for animation clips: each release of the mouse button (or a
// finger) steps the target's current clip on by one of `numsteps` poses from
// its start to its end, and after the last pose moves to the next clip
// (round to the first after the last). The pose shown is held and sampled
// every frame after the first step.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LegacyAnimation;
template <class T>
class Reflector;
}  // namespace engine

class AnimStepper : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  int numsteps = 7;
  int cranim = 0;
  int crstep = -1;
  std::string crname;
  float crtime = 0;
  engine::Ref<engine::LegacyAnimation> anim;
  std::vector<std::string> clips;

  void Step();

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<AnimStepper>& r);
};
