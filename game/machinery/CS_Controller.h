#pragma once
// An operated machine: what every machine the player works from a button
// panel shares. Starting the operation switches the machine's own objects
// on and off, enables its button canvas and raises onStartOperation;
// completing it undoes the switches, disables the canvas and raises
// onCompleteOperation. The machine moves only once the operation has been
// started (isInitiated). Loads (CS_Pickable) tell the machine that picked
// them up when they are picked and dropped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"

namespace engine {
class Canvas;
template <class T>
class Reflector;
}  // namespace engine

class CS_Pickable;

class CS_Controller : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> toOpen;   // on at the start, off at completion
  std::vector<engine::Ref<engine::GameObject>> toClose;  // off at the start, on at completion
  engine::Ref<engine::Canvas> controllerCanvas;
  engine::Ref<engine::GameObject> toPickup;  // the load this operation is about
  engine::Event<> onStartOperation;
  engine::Event<> onCompleteOperation;
  engine::Event<> onPickupObject;
  engine::Event<> onDropObject;
  bool isInitiated = false;

  virtual void ObjectDropped(CS_Pickable& load);
  virtual void ObjectPicked(CS_Pickable& load);
  virtual void Inititate();
  // Makes the target the load of this operation, then starts it.
  virtual void Inititate(engine::GameObject* toPick);
  virtual void CompleteTask();

  static void reflect(engine::Reflector<CS_Controller>& r);

 protected:
  // The scene binds one "Inititate": with an object it names the load.
  void inititateBound(engine::GameObject* toPick);
};
