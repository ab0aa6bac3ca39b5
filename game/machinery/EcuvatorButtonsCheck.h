#pragma once
// The gear buttons of a work rig: shown exactly while the player operates a
// machine (the mission manager's MobileControlCounter is 0).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class EcuvatorButtonsCheck : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GearButton1, GearButton2, GearButton3;
  void start() override;
  void update() override;
  static void reflect(engine::Reflector<EcuvatorButtonsCheck>& r);

 private:
  void showAll(bool on);
};
