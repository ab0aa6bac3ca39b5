/*
 * Keeps the wanted style and on/off flag in one static record and brings an on-screen dial into
 * line with it. Starting, stopping and, while spinning, a change of style update the record and
 * then call refresh, which makes the canvas and dial when needed and otherwise reuses them.
 * isSpinning answers from the record and widgetShown from the widget, so the two can differ.
 */
#include "engine/services/ActivitySpinner.h"

#include "engine/core/Runtime.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SteeringWheel.h"

namespace engine {
namespace {

// Above the game's screens, below the ads.
constexpr int kSortOrder = 30000;

struct SpinnerState {
  SpinnerStyle style = SpinnerStyle::Large;
  bool spinning = false;
  Ref<GameObject> root;
};

SpinnerState& spinnerState() {
  static SpinnerState s;
  return s;
}

ENGINE_RESET_STATIC(ActivitySpinner::reset());

void refresh() {
  SpinnerState& s = spinnerState();
  if (!s.spinning) {
    // Hidden rather than destroyed, so the next start can reuse it. Stopping never creates a
    // canvas.
    if (GameObject* go = s.root.get()) go->setActive(false);
    return;
  }
  GameObject* root = overlay::ensureRoot(s.root, "ActivitySpinner", kSortOrder);
  // The spinning flag stays set, so a later refresh can still bring the widget up.
  if (!root) return;
  root->setActive(true);
  GameObject* dial = root->findChild("Dial");
  if (!dial) {
    dial = overlay::child(*root, "Dial", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0});
    dial->addComponent<ActivityIndicator>();
  }
  const bool small = s.style == SpinnerStyle::Small || s.style == SpinnerStyle::InvertedSmall;
  const bool inverted = s.style == SpinnerStyle::InvertedLarge || s.style == SpinnerStyle::InvertedSmall;
  const float size = small ? 72.f : 144.f;
  // Size and colour are applied on every refresh, because the style may have changed since the
  // dial was made.
  overlay::place(*dial->getComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size}, {0, 0});
  auto* w = dial->getComponent<ActivityIndicator>();
  w->color = inverted ? Color{0.2f, 0.2f, 0.2f, 1} : Color::white();
  w->spinning = true;
}

}  // namespace

const char* spinnerStyleName(SpinnerStyle style) {
  switch (style) {
    case SpinnerStyle::Large:
      return "large";
    case SpinnerStyle::InvertedLarge:
      return "invertedLarge";
    case SpinnerStyle::Small:
      return "small";
    case SpinnerStyle::InvertedSmall:
      return "invertedSmall";
  }
  return "?";
}

void ActivitySpinner::setStyle(SpinnerStyle style) {
  spinnerState().style = style;
  // While stopped only the record changes; the next start applies the style.
  if (spinnerState().spinning) refresh();
}
SpinnerStyle ActivitySpinner::style() { return spinnerState().style; }

void ActivitySpinner::start() {
  spinnerState().spinning = true;
  refresh();
}

void ActivitySpinner::stop() {
  spinnerState().spinning = false;
  refresh();
}

bool ActivitySpinner::isSpinning() { return spinnerState().spinning; }

bool ActivitySpinner::widgetShown() {
  GameObject* go = spinnerState().root.get();
  return go && go->activeInHierarchy();
}

void ActivitySpinner::reset() { spinnerState() = SpinnerState{}; }

}  // namespace engine
