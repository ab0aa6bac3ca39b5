#pragma once
// The short driving-direction dialogues of the parking course, on the parking
// truck. Driving into a volume tagged "ParkForwardMode", "ParkReverseMode" or
// "ParkReverseModeMsg" shows its dialogue (or the reverse picture) and the
// volume goes for good; a "ParkingCheckPoint" volume only goes. A dialogue
// stays up 3.5 s after it appeared, the reverse picture 3 s (a hide still
// pending from an earlier showing takes a later one down with it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
template <class T>
class Reflector;
}  // namespace engine

class ParkingCarCheckpoints : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ParkForwardModeDialogue;
  engine::Ref<engine::GameObject> ParkReverseModeDialogue;
  engine::Ref<engine::GameObject> ReverseImage;

  void HideForwardDialogue();
  void HideReverseDialogue();
  void HideReverseImage();

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<ParkingCarCheckpoints>& r);

 private:
  void findDialogues();
};
