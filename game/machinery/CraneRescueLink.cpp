/*
 * Defines the shared pointer to the rescue host and binds the button record's fields by name.
 */
#include "game/machinery/CraneRescueLink.h"

#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"

// Starts null and stays so until a host publishes itself, so code that uses it must test it first;
// it does not own the host.
CraneRescueHost* CraneRescueHost::current = nullptr;

void CraneUI::reflect(engine::Reflector<CraneUI>& r) {
  r.field("currentActiveButton", &CraneUI::currentActiveButton)
      .field("b_up", &CraneUI::b_up)
      .field("b_down", &CraneUI::b_down)
      .field("b_right", &CraneUI::b_right)
      .field("b_left", &CraneUI::b_left)
      .field("b_forward", &CraneUI::b_forward)
      .field("b_backward", &CraneUI::b_backward)
      .field("t_up", &CraneUI::t_up)
      .field("t_down", &CraneUI::t_down)
      .field("t_right", &CraneUI::t_right)
      .field("t_left", &CraneUI::t_left)
      .field("t_forward", &CraneUI::t_forward)
      .field("t_backward", &CraneUI::t_backward);
}
