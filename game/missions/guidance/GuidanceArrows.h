#pragma once
// The arrows that guide the driver: a chain that lights one arrow after the
// other as the vehicle reaches them, a bouncing arrow, scrolling and flashing
// arrow textures, arrows pointing at whichever destination is live, and arrows
// that vanish a little while after the mission starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class GameManagerzz;

// Sits on the player's vehicle (its trigger volume); each arrow of the chain
// carries a trigger tagged "Arrow". Reaching the lit arrow puts it out and
// lights the next; the last one just goes out.
class ArrowShowScript : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Arrows;  // in driving order
  int Arrowcount = 0;                                   // the lit arrow

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<ArrowShowScript>& r);

  // The chain's step on reaching arrow `lit`: it goes out and the next one
  // (if any) lights. A count outside the chain changes nothing.
  static void pass(const std::vector<engine::Ref<engine::GameObject>>& arrows, int& lit);
};

// Moves back and forth between two targets at `speed` units a second.
class ArrowAnim : public engine::Component {
 public:
  engine::Ref<engine::Transform> Target1;
  engine::Ref<engine::Transform> Target2;
  float speed = 1;
  int counter = 1;  // 1: on the way to Target1, 2: to Target2

  void update() override;
  static void reflect(engine::Reflector<ArrowAnim>& r);
};

// Scrolls the texture of its object's mesh with game time while `scroll` is
// set; DoActivateTrigger() toggles it. The flashing member also turns its
// colour red and white, `Speed` times a second.
class ScrollingArrows : public engine::Component {
 public:
  float horizontalScrollSpeed = 0.25f;
  float verticalScrollSpeed = 0.25f;
  bool scroll = true;

  void DoActivateTrigger();
  void fixedUpdate() override;
  static void reflect(engine::Reflector<ScrollingArrows>& r);
};

class ArrowDirectionScrolling : public ScrollingArrows {
 public:
  float Speed = 1;  // colour flashes per second

  void lateUpdate() override;
  static void reflect(engine::Reflector<ArrowDirectionScrolling>& r);
};

// Steps its mesh through white, red, blue, yellow and green, `Speed` steps a second.
class ColorChangeArrow : public engine::Component {
 public:
  float Speed = 2;

  void lateUpdate() override;
  static void reflect(engine::Reflector<ColorChangeArrow>& r);
};

// Each destination arrow shows exactly while its destination is set and live.
class CheckArrowDestination : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Destination1;
  engine::Ref<engine::GameObject> Destination2;
  engine::Ref<engine::GameObject> DestinationArrow1;
  engine::Ref<engine::GameObject> DestinationArrow2;

  void update() override;
  static void reflect(engine::Reflector<CheckArrowDestination>& r);
};

// Once the mission's clock runs and the arrow is seen active, it goes off a
// fixed time later (the call is asked for again every frame, so it is the
// first sight that counts). The manager is found when none is set.
class VanishingArrow : public engine::Component {
 public:
  engine::Ref<GameManagerzz> GameManagerzzScript;

  void ArrowOff();
  void start() override;
  void update() override;
  static void reflect(engine::Reflector<VanishingArrow>& r);

 protected:
  explicit VanishingArrow(float seconds) : seconds_(seconds) {}

 private:
  float seconds_;
};

template <class Self, int Seconds>
class VanishingArrowOf : public VanishingArrow {
 public:
  VanishingArrowOf() : VanishingArrow(static_cast<float>(Seconds)) {}
  static void reflect(engine::Reflector<Self>& r) { r.template base<VanishingArrow>(); }
};

class ActiveFalseArrow final : public VanishingArrowOf<ActiveFalseArrow, 4> {};            // a start arrow
class UTurnActiveFalseArrow final : public VanishingArrowOf<UTurnActiveFalseArrow, 3> {};  // the turn-round sign
