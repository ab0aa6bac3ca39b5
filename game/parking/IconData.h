#pragma once
// A crash marker on an obstacle of the parking and forklift modes: the
// manager puts its crash icon under TargetPosition (the obstacle's first
// child) when the player's vehicle hits it, and StartRendering makes the
// obstacle blink red (0.6 s red, 0.6 s its own colour) for as long as it
// lives. The component switches itself on once the obstacle is seen by a
// camera.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class IconData : public engine::Component {
 public:
  engine::Ref<engine::Transform> TargetPosition;  // the first child, taken at start
  engine::Ref<engine::MeshRenderer> material;     // the obstacle's renderer (own or first below)
  engine::Color startColor;                       // its colour at start
  float blinkSeconds = 0.6f;

  void StartRendering();
  bool blinking() const { return blinking_; }

  void awake() override;
  void start() override;
  void onBecameVisible() override { setEnabled(true); }
  static void reflect(engine::Reflector<IconData>& r);

 private:
  void takeParts();
  bool blinking_ = false;
};
