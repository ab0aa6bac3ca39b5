#pragma once
// The loads of a multi-stop forklift level and where they go, as its level
// scene holds them: per stop the load to pick up (PickCar), its delivered copy
// (DummyCar) and the stop's marker with its delivery volume (Truckstop). The
// level record in the gameplay scene cannot point into the level scene, so
// when the level starts this component hands the three lists to the mission
// manager's current record; the manager and the forklift then play the stops
// from the record as usual (only the first load out, the rest one by one).
// Without a manager or a record it logs one line and the level stays as it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class ForkliftStops : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> PickCar;
  std::vector<engine::Ref<engine::GameObject>> DummyCar;
  std::vector<engine::Ref<engine::GameObject>> Truckstop;

  void start() override;
  static void reflect(engine::Reflector<ForkliftStops>& r);
};
