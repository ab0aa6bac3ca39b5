#pragma once
// Materials that move by scrolling their mesh's texture with game time: the
// running sand (ScrollingSandTextures, scrolling back), the pond's water
// (WaterWavesMove, the arrows' scroll) and the bulldozer's track
// (ScrollingTextures), which runs only while its wheel turns.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/guidance/GuidanceArrows.h"

namespace engine {
class WheelCollider;
template <class T>
class Reflector;
}  // namespace engine

// Offset (+t × horizontal, +t × vertical) every physics step while `scroll`.
class WaterWavesMove : public ScrollingArrows {
 public:
  static void reflect(engine::Reflector<WaterWavesMove>& r);
};

// The same with both signs turned: the sand runs the other way.
class ScrollingSandTextures : public ScrollingArrows {
 public:
  void fixedUpdate() override;
  static void reflect(engine::Reflector<ScrollingSandTextures>& r);
};

// A track: while its wheel turns faster than kStillRpm either way the offset
// is (0, t × verticalScrollSpeed); slower, it stands and both flags clear.
class ScrollingTextures : public engine::Component {
 public:
  static constexpr float kStillRpm = 20;

  float verticalScrollSpeed = 0.25f;
  bool Reverse = false, Forward = false;  // the wheel turns backwards / forwards
  engine::Ref<engine::WheelCollider> Wheel;

  void DoActivateTrigger() { Reverse = !Reverse; }
  void update() override;
  static void reflect(engine::Reflector<ScrollingTextures>& r);
};
