#pragma once
// The rifle's laser pointer: each frame it casts the rig's line of sight and
// puts its dot where the line meets something, with the beam stretched from
// the muzzle to the dot (the beam is a unit-long object along its +Z, scaled
// in Z). Nothing in the way: the dot hides and the beam runs `maxLength`.
// While the rig is zoomed only the dot shows: seen through the scope the beam
// would cross the whole view from the muzzle beside the eye.
// Disabling the component (or its object) hides beam and dot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RifleRig;
class Transform;
template <class T>
class Reflector;

class LaserPointer : public Component {
 public:
  Ref<RifleRig> rig;
  Ref<Transform> muzzle;  // where the beam starts; the rig's aim origin when empty
  Ref<GameObject> beam;
  Ref<GameObject> dot;
  float maxLength = 300;    // m
  float beamWidth = 0.02f;  // m

  bool dotVisible() const;

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  static void reflect(Reflector<LaserPointer>& r);
};

}  // namespace engine
