/*
 * Switches a machine's objects and canvas for the start and end of an operation and raises the
 * matching events. Both ways of starting end in the plain Inititate(), so an override of that one
 * covers both.
 */
#include "game/machinery/CS_Controller.h"

#include "engine/reflect/Reflector.h"
#include "engine/ui/Canvas.h"
#include "game/machinery/CS_Pickable.h"

namespace {
void switchAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on) {
  // Empty slots in the list are skipped.
  for (const auto& go : objects)
    if (go) go->setActive(on);
}
}  // namespace

void CS_Controller::ObjectDropped(CS_Pickable&) { onDropObject.invoke(); }
void CS_Controller::ObjectPicked(CS_Pickable&) { onPickupObject.invoke(); }

void CS_Controller::Inititate() {
  switchAll(toOpen, true);
  // Runs second, so an object in both lists ends up off here and on after CompleteTask().
  switchAll(toClose, false);
  if (controllerCanvas) controllerCanvas->setEnabled(true);
  onStartOperation.invoke();
}

void CS_Controller::Inititate(engine::GameObject* toPick) {
  // Stored before the start, so listeners of onStartOperation already find the new load.
  toPickup = toPick;
  Inititate();
}

void CS_Controller::CompleteTask() {
  switchAll(toOpen, false);
  switchAll(toClose, true);
  if (controllerCanvas) controllerCanvas->setEnabled(false);
  onCompleteOperation.invoke();
}

void CS_Controller::inititateBound(engine::GameObject* toPick) {
  // Without an object the plain start is used, which keeps the toPickup already set instead of
  // overwriting it with null.
  if (toPick) Inititate(toPick);
  else Inititate();
}

void CS_Controller::reflect(engine::Reflector<CS_Controller>& r) {
  r.field("toOpen", &CS_Controller::toOpen)
      .field("toClose", &CS_Controller::toClose)
      .field("controllerCanvas", &CS_Controller::controllerCanvas)
      .field("toPickup", &CS_Controller::toPickup)
      .field("onStartOperation", &CS_Controller::onStartOperation)
      .field("onCompleteOperation", &CS_Controller::onCompleteOperation)
      .field("onPickupObject", &CS_Controller::onPickupObject)
      .field("onDropObject", &CS_Controller::onDropObject)
      .field("isInitiated", &CS_Controller::isInitiated)
      .method("Inititate", &CS_Controller::inititateBound)
      .method("CompleteTask", static_cast<void (CS_Controller::*)()>(&CS_Controller::CompleteTask));
}
REGISTER_COMPONENT(CS_Controller)
