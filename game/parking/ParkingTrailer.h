#pragma once
// A trailer standing hitched behind the spot where a level's vehicle is
// spawned: as soon as the mode's manager has put its vehicle out, the trailer
// hooks onto that vehicle's hitch (the vehicle controller's trailer hinge).
// A level whose record holds one is driven as an articulated lorry. Without a
// vehicle to hook on, it logs once and stands as a plain obstacle.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class ParkingTrailer : public engine::Component {
 public:
  bool hooked() const { return hooked_; }
  void update() override;
  static void reflect(engine::Reflector<ParkingTrailer>& r);

 private:
  bool hooked_ = false;
  bool complained_ = false;
};
