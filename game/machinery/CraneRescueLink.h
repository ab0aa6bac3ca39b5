#pragma once
// What the animal rescue mode lends the crane and its tutorial: the crane
// canvas and camera of its interface, its crane, and the record of the crane
// buttons the rescue tutorial lights one at a time (CraneUI). The rescue
// manager publishes itself in CraneRescueHost::current when it wakes and
// clears it when it is destroyed; in any other scene there is none and the
// crane's rescue operations log and do nothing.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
template <class T>
class Reflector;
}  // namespace engine

class MobileCraneController;

// The crane buttons of the rescue interface; each button's pointing hand is
// its first child.
struct CraneUI {
  engine::Ref<engine::Image> currentActiveButton;
  engine::Ref<engine::Image> b_up, b_down, b_right, b_left, b_forward, b_backward;
  engine::Ref<engine::GameObject> t_up, t_down, t_right, t_left, t_forward, t_backward;
  static void reflect(engine::Reflector<CraneUI>& r);
};

class CraneRescueHost {
 public:
  virtual ~CraneRescueHost() = default;
  virtual engine::GameObject* craneCanvas() = 0;
  virtual engine::GameObject* craneCamera() = 0;
  virtual MobileCraneController* crane() = 0;
  virtual CraneUI* craneUI() = 0;

  static CraneRescueHost* current;
};
