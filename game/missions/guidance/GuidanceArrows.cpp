/*
 * Drives the arrows that lead the driver along, each component working on its own fields and the
 * engine's clock. The chain moves on when a trigger is hit, while the bouncing and destination
 * arrows are worked out anew every frame. Scrolling and colour effects are computed from total
 * game time instead of being added up frame by frame. Vanishing arrows wait for the mission
 * manager's start flag, then hide themselves through a timed call made by name, so the name
 * registered in reflect() has to match the one given to invoke().
 */
#include "game/missions/guidance/GuidanceArrows.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/MissionPlatform.h"

namespace {
constexpr int kLowMemoryMb = 2500;  // devices this small start the chain dark
constexpr const char* kArrowTag = "Arrow";

void setColor(engine::Component& c, const engine::Color& color) {
  if (auto* mesh = c.gameObject().getComponent<engine::MeshRenderer>()) mesh->color = color;
}

bool live(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
}  // namespace

// ---- the chain ------------------------------------------------------------------------

void ArrowShowScript::start() {
  // Arrowcount is a registered field and may hold any number, so its range is checked before it
  // indexes the list. Exactly 2500 MB still counts as a small device.
  if (mission::deviceMemoryMb() <= kLowMemoryMb && Arrowcount >= 0 && Arrowcount < static_cast<int>(Arrows.size()))
    setActiveIf(Arrows[Arrowcount], false);
}

void ArrowShowScript::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag(kArrowTag)) pass(Arrows, Arrowcount);
}

// With three arrows and `lit` at 0, arrow 0 goes out, `lit` becomes 1 and arrow 1 lights. At `lit`
// 2 the arrow goes out but the count stays 2, so a further call merely puts the same arrow out
// again and the index never runs past the end.
void ArrowShowScript::pass(const std::vector<engine::Ref<engine::GameObject>>& arrows, int& lit) {
  const int count = static_cast<int>(arrows.size());
  if (lit < 0 || lit >= count) return;
  setActiveIf(arrows[lit], false);
  if (lit < count - 1) {
    ++lit;
    setActiveIf(arrows[lit], true);
  }
}

void ArrowShowScript::reflect(engine::Reflector<ArrowShowScript>& r) {
  r.field("Arrows", &ArrowShowScript::Arrows).field("Arrowcount", &ArrowShowScript::Arrowcount);
}
REGISTER_COMPONENT(ArrowShowScript)

// ---- the bouncing arrow ---------------------------------------------------------------

void ArrowAnim::update() {
  engine::Ref<engine::Transform>& target = counter == 1 ? Target1 : Target2;
  if (!target) return;
  const glm::vec3 from = transform().position(), to = target->position();
  const glm::vec3 d = to - from;
  const float step = speed * engine::Time::deltaTime(), left = glm::length(d);
  // A stride that would reach or pass the target lands on it exactly, which the equality test
  // below needs before it turns the arrow round. At speed 1 and a 0.02 s frame, 0.015 units left
  // becomes a landing. The zero test keeps the division by `left` defined.
  transform().setPosition(left <= step || left == 0 ? to : from + d / left * step);
  if (transform().position() == to) counter = counter == 1 ? 2 : 1;
}

void ArrowAnim::reflect(engine::Reflector<ArrowAnim>& r) {
  r.field("Target1", &ArrowAnim::Target1)
      .field("Target2", &ArrowAnim::Target2)
      .field("speed", &ArrowAnim::speed)
      .field("counter", &ArrowAnim::counter);
}
REGISTER_COMPONENT(ArrowAnim)

// ---- scrolling and flashing textures ----------------------------------------------------

void ScrollingArrows::DoActivateTrigger() { scroll = !scroll; }

void ScrollingArrows::fixedUpdate() {
  if (!scroll) return;
  // The offset follows absolute time: at 10 s and speed 0.25 it is 2.5. Switching `scroll` off
  // leaves the last offset in place; switching it on again jumps to where the texture would have
  // been by then.
  const float t = static_cast<float>(engine::Time::time());
  if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>())
    mesh->textureOffset = {t * horizontalScrollSpeed, t * verticalScrollSpeed};
}

void ScrollingArrows::reflect(engine::Reflector<ScrollingArrows>& r) {
  r.field("horizontalScrollSpeed", &ScrollingArrows::horizontalScrollSpeed)
      .field("verticalScrollSpeed", &ScrollingArrows::verticalScrollSpeed)
      .field("scroll", &ScrollingArrows::scroll)
      .method("DoActivateTrigger", &ScrollingArrows::DoActivateTrigger);
}
REGISTER_COMPONENT(ScrollingArrows)

void ArrowDirectionScrolling::lateUpdate() {
  // At Speed 1 the colour is white from 0 to 1 s and red from 1 to 2 s. It ignores `scroll`, so a
  // texture standing still goes on flashing.
  const auto flash = static_cast<long long>(std::floor(engine::Time::time() * Speed));
  setColor(*this, flash % 2 != 0 ? engine::Color{1, 0, 0, 1} : engine::Color::white());
}

void ArrowDirectionScrolling::reflect(engine::Reflector<ArrowDirectionScrolling>& r) {
  r.base<ScrollingArrows>().field("Speed", &ArrowDirectionScrolling::Speed);
}
REGISTER_COMPONENT(ArrowDirectionScrolling)

void ColorChangeArrow::lateUpdate() {
  static const engine::Color kSteps[] = {
      engine::Color::white(), {1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0.92f, 0.016f, 1}, {0, 1, 0, 1}};
  // At Speed 2 and 3.2 s, 6.4 floors to 6 and leaves step 1, red. C++ keeps the sign of a
  // remainder, so a negative Speed could give -2, which the next line turns into index 3.
  const auto step = static_cast<long long>(std::floor(engine::Time::time() * Speed)) % 5;
  setColor(*this, kSteps[step < 0 ? step + 5 : step]);
}

void ColorChangeArrow::reflect(engine::Reflector<ColorChangeArrow>& r) { r.field("Speed", &ColorChangeArrow::Speed); }
REGISTER_COMPONENT(ColorChangeArrow)

// ---- destination arrows -------------------------------------------------------------------

void CheckArrowDestination::update() {
  setActiveIf(DestinationArrow1, live(Destination1));
  setActiveIf(DestinationArrow2, live(Destination2));
}

void CheckArrowDestination::reflect(engine::Reflector<CheckArrowDestination>& r) {
  r.field("Destination1", &CheckArrowDestination::Destination1)
      .field("Destination2", &CheckArrowDestination::Destination2)
      .field("DestinationArrow1", &CheckArrowDestination::DestinationArrow1)
      .field("DestinationArrow2", &CheckArrowDestination::DestinationArrow2);
}
REGISTER_COMPONENT(CheckArrowDestination)

// ---- vanishing arrows ---------------------------------------------------------------------

void VanishingArrow::start() {
  // A manager set in the scene wins over the global one. If both are null here, update() never
  // asks for the timed call.
  if (!GameManagerzzScript) GameManagerzzScript = GameManagerzz::gm;
}

void VanishingArrow::update() {
  if (GameManagerzzScript && GameManagerzzScript->GameStart && gameObject().activeInHierarchy())
    invoke("ArrowOff", seconds_);
}

void VanishingArrow::ArrowOff() { gameObject().setActive(false); }

void VanishingArrow::reflect(engine::Reflector<VanishingArrow>& r) {
  r.field("GameManagerzzScript", &VanishingArrow::GameManagerzzScript).method("ArrowOff", &VanishingArrow::ArrowOff);
}
// The two concrete arrows are registered, not their base, whose protected constructor needs the
// delay: 4 s for the first, 3 s for the second.
REGISTER_COMPONENT(ActiveFalseArrow)
REGISTER_COMPONENT(UTurnActiveFalseArrow)
