#pragma once
// A course's scene glue: when the stunt car (tag "Player") drives into this
// trigger, `OnEnter` is raised; with `once` only the first time in a run.
// The camera-cart shots and the scripted pushes hang on these.
#include "engine/core/Component.h"
#include "engine/reflect/Event.h"

namespace engine {
template <class T>
class Reflector;
}

class StuntZoneEvent : public engine::Component {
 public:
  engine::Event<> OnEnter;
  bool once = true;

  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<StuntZoneEvent>& r);

 private:
  bool fired_ = false;
};
