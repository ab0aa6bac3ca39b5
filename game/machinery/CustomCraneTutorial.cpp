/*
 * Scene events call the operations here to hand the player one crane button after another. The six
 * direction methods differ only in the CraneUI member they name; they go through activeOf to
 * ActiveButton, which switches the previous button off and the new one on. The state between calls
 * is the record's currentActiveButton, so this component remembers no button itself.
 * StopCraneController works apart from the record, on the rescue host's crane.
 */
#include "game/machinery/CustomCraneTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "game/machinery/CraneRescueLink.h"
#include "game/machinery/MobileCraneController.h"

namespace {
// A button without children has no hand, and nothing happens for it.
void showHand(engine::Image& button, bool on) {
  if (engine::Transform* hand = button.transform().childCount() > 0 ? button.transform().child(0) : nullptr)
    hand->gameObject().setActive(on);
}
}  // namespace

void CustomCraneTutorial::start() {
  if (!OnStart.empty()) OnStart.invoke();
}

CraneUI* CustomCraneTutorial::ui() {
  // A lent record comes first. The host's record is looked up at each call and not stored in
  // `record`, so a change of host is followed.
  if (record) return record;
  if (CraneRescueHost::current)
    if (CraneUI* r = CraneRescueHost::current->craneUI()) return r;
  engine::Log::info("No rescue crane buttons in this scene: the crane tutorial leaves the buttons as they are");
  return nullptr;
}

void CustomCraneTutorial::ActiveButton(engine::Image* button, bool value) {
  CraneUI* r = ui();
  if (!r) return;
  // The old button goes off before the new one is set. In this order, passing the button that is
  // already current with true leaves it on; the other way round it would end up off.
  if (engine::Image* current = r->currentActiveButton.get()) {
    current->raycastTarget = false;
    showHand(*current, false);
  }
  // A null button is allowed: the old one is off by then, and no button is current afterwards.
  if (button) {
    button->raycastTarget = value;
    showHand(*button, value);
  }
  r->currentActiveButton = button;
}

// The member pointer can be applied only to a record that exists, hence the check here before
// ActiveButton asks for the record again.
void CustomCraneTutorial::activeOf(engine::Ref<engine::Image> CraneUI::*button, bool value) {
  if (CraneUI* r = ui()) ActiveButton((r->*button).get(), value);
}

void CustomCraneTutorial::ActiveUpButton(bool value) { activeOf(&CraneUI::b_up, value); }
void CustomCraneTutorial::ActiveDownButton(bool value) { activeOf(&CraneUI::b_down, value); }
void CustomCraneTutorial::ActiveRightButton(bool value) { activeOf(&CraneUI::b_right, value); }
void CustomCraneTutorial::ActiveLeftButton(bool value) { activeOf(&CraneUI::b_left, value); }
void CustomCraneTutorial::ActiveForwardButton(bool value) { activeOf(&CraneUI::b_forward, value); }
void CustomCraneTutorial::ActiveBackwardButton(bool value) { activeOf(&CraneUI::b_backward, value); }

void CustomCraneTutorial::StopCraneController() {
  MobileCraneController* crane = CraneRescueHost::current ? CraneRescueHost::current->crane() : nullptr;
  if (!crane) {
    engine::Log::info("No rescue crane in this scene: nothing to stop");
    return;
  }
  crane->stopOperating();
}

void CustomCraneTutorial::reflect(engine::Reflector<CustomCraneTutorial>& r) {
  using T = CustomCraneTutorial;
  r.field("OnStart", &T::OnStart)
      .method("ActiveUpButton", &T::ActiveUpButton)
      .method("ActiveDownButton", &T::ActiveDownButton)
      .method("ActiveRightButton", &T::ActiveRightButton)
      .method("ActiveLeftButton", &T::ActiveLeftButton)
      .method("ActiveForwardButton", &T::ActiveForwardButton)
      .method("ActiveBackwardButton", &T::ActiveBackwardButton)
      .method("StopCraneController", &T::StopCraneController);
}
REGISTER_COMPONENT(CustomCraneTutorial)
