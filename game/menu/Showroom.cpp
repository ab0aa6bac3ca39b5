/*
 * Drives the showroom and menu scenery through five components that share no state with one
 * another. TruckSel and SmoothFollowMenu ease a transform towards a goal in steps scaled by the
 * frame time, so the pace does not hang on the frame rate alone, and TruckRotation turns at a
 * fixed rate. ColorChanger and TrailerModelSel act at start, and ColorChanger can run again
 * through Change. Truck numbers count from 1 here, and a number out of range leaves the scene as
 * it was.
 */
#include "game/menu/Showroom.h"

#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/CarCarrierMenu.h"
#include "game/shell/Keys.h"

// --- TruckSel ------------------------------------------------------------------------

void TruckSel::start() {
  // A transform assigned beforehand is kept; the component's own is the fallback. update tests the
  // reference again, since it may be empty by then.
  if (!turnedTransform) turnedTransform = &transform();
}

void TruckSel::update() {
  const CarCarrierMenu* menu = MainMenuScript.get();
  if (!menu) return;
  // Both lists follow the counter's order, so selection 3 reads stands[2] and looks[2]. A new
  // truck needs an entry in each list and a wider range check below.
  const engine::Ref<engine::Transform>* stands[] = {&TransTruckModel1, &TransTruckModel2, &TransTruckModel3,
                                                    &TransTruckModel4};
  const engine::Ref<engine::Transform>* looks[] = {&LookTruckModel1, &LookTruckModel2, &LookTruckModel3,
                                                   &LookTruckModel4};
  const int k = menu->TruckSelectionCounter;
  // Anything else would index outside the four entries.
  if (k < 1 || k > 4) return;
  engine::Transform* stand = stands[k - 1]->get();
  engine::Transform* look = looks[k - 1]->get();
  engine::Transform* turned = turnedTransform.get();
  if (!stand) return;
  const float dt = engine::Time::deltaTime();

  engine::Transform& self = transform();
  // The step is bounded by speed * dt: at speed 5 and a frame of 0.02 s that is 0.1 units. With
  // speed left at 0 the camera stays put.
  self.setPosition(engine::moveTowards(self.position(), stand->position(), speed * dt));
  if (turned && look) {
    const glm::vec3 dir = look->position() - turned->position();
    // When the look point coincides with the turned transform there is no direction to face, so
    // the rotation is left alone.
    if (glm::length(dir) > 1e-6f) {
      // The factor is a share of the turn still to go, not an angle: at 0.02 s it is 9 * 0.02 =
      // 0.18, so the turn slows as it nears its goal.
      const glm::quat towards = engine::slerpClamped(turned->rotation(), engine::lookRotation(dir), kTurnRate * dt);
      // Only the yaw is taken over; pitch and roll go to 0, which keeps the view level even if the
      // look point is higher or lower.
      turned->setRotation(engine::eulerToQuat({0, engine::quatToEuler(towards).y, 0}));
    }
  }
  // The stand's rotation is taken only on exact arrival. If turnedTransform is this object's own,
  // this replaces the yaw set just above.
  if (self.position() == stand->position()) self.setPositionAndRotation(stand->position(), stand->rotation());
}

void TruckSel::reflect(engine::Reflector<TruckSel>& r) {
  r.field("MainMenuScript", &TruckSel::MainMenuScript)
      .field("TransTruckModel1", &TruckSel::TransTruckModel1)
      .field("TransTruckModel2", &TruckSel::TransTruckModel2)
      .field("TransTruckModel3", &TruckSel::TransTruckModel3)
      .field("TransTruckModel4", &TruckSel::TransTruckModel4)
      .field("LookTruckModel1", &TruckSel::LookTruckModel1)
      .field("LookTruckModel2", &TruckSel::LookTruckModel2)
      .field("LookTruckModel3", &TruckSel::LookTruckModel3)
      .field("LookTruckModel4", &TruckSel::LookTruckModel4)
      .field("speed", &TruckSel::speed)
      .field("turnedTransform", &TruckSel::turnedTransform);
}

// --- SmoothFollowMenu ------------------------------------------------------------------

void SmoothFollowMenu::fixedUpdate() {
  const engine::Transform* t = target.get();
  if (!t) return;
  // The goals are sampled in the physics step and stored; lateUpdate eases towards them at the
  // frame rate.
  wantedYaw_ = t->eulerAngles().y;
  wantedHeight_ = t->position().y + height;
  wanted_ = true;
}

void SmoothFollowMenu::lateUpdate() {
  const engine::Transform* t = target.get();
  if (!t) return;
  // Without a first sample the goals would still be 0, and the camera would start easing towards
  // yaw 0 and height 0.
  if (!wanted_) fixedUpdate();  // before the first physics step
  engine::Transform& self = transform();
  const float dt = engine::Time::deltaTime();
  // Damping is the share of the gap closed per second: 3 at a frame of 0.02 s closes 0.06 of it.
  // At the default 0 neither yaw nor height follows the target.
  const float yaw = engine::lerpAngle(self.eulerAngles().y, wantedYaw_, rotationDamping * dt);
  const float y = engine::lerpClamped(self.position().y, wantedHeight_, heightDamping * dt);
  // The camera sits behind the target along the eased yaw, so the horizontal distance is held
  // while the angle lags. With yaw 0 and distance 10 it is 10 units back on z; the height is then
  // replaced by the eased one.
  glm::vec3 p = t->position() - engine::eulerToQuat({0, yaw, 0}) * glm::vec3(0, 0, 1) * distance;
  p.y = y;
  self.setPosition(p);
  // Aimed last, because the direction depends on the position just set.
  self.lookAt(t->position());
}

void SmoothFollowMenu::reflect(engine::Reflector<SmoothFollowMenu>& r) {
  r.field("target", &SmoothFollowMenu::target)
      .field("distance", &SmoothFollowMenu::distance)
      .field("height", &SmoothFollowMenu::height)
      .field("rotationDamping", &SmoothFollowMenu::rotationDamping)
      .field("heightDamping", &SmoothFollowMenu::heightDamping);
}

// --- TruckRotation -------------------------------------------------------------------------

void TruckRotation::update() { transform().rotate({0, 1, 0}, kDegreesPerSecond * engine::Time::deltaTime()); }

void TruckRotation::reflect(engine::Reflector<TruckRotation>&) {}

// --- ColorChanger ----------------------------------------------------------------------------

engine::Color ColorChanger::paintOf(engine::MeshRenderer& r) {
  // The first colour seen for a renderer is remembered and returned from then on, whatever it is
  // painted later. Comparing current colours instead would make a part stop matching paintMat
  // after its first repaint.
  for (auto& [ref, colour] : madeWith_)
    if (ref.get() == &r) return colour;
  madeWith_.emplace_back(engine::Ref<engine::MeshRenderer>(&r), r.color);
  return r.color;
}

void ColorChanger::Change() {
  if (randomcolor) {
    // One generator, seeded on first use, serves all instances, so several models starting
    // together draw different numbers from one sequence.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // Only red, green and blue are drawn; alpha keeps the value set in wantedColor.
    wantedColor.r = unit(generator);
    wantedColor.g = unit(generator);
    wantedColor.b = unit(generator);
  }
  for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
    // Must be read before the colour is assigned below, since the first call records whatever the
    // renderer shows at that moment.
    const engine::Color made = paintOf(*r);
    for (const engine::Color& paint : paintMat)
      if (paint == made) {
        // One match is enough, so duplicates in paintMat change nothing. A part made red and
        // painted blue still counts as red at the next Change.
        r->color = wantedColor;
        break;
      }
  }
}

void ColorChanger::start() { Change(); }

void ColorChanger::reflect(engine::Reflector<ColorChanger>& r) {
  r.field("randomcolor", &ColorChanger::randomcolor)
      .field("wantedColor", &ColorChanger::wantedColor)
      .field("paintMat", &ColorChanger::paintMat)
      .method("Change", &ColorChanger::Change);
}

// --- TrailerModelSel ---------------------------------------------------------------------------

void TrailerModelSel::start() {
  const engine::Ref<engine::GameObject>* models[] = {&TruckModel1, &TruckModel2, &TruckModel3, &TruckModel4,
                                                     &TruckModel5};
  const int chosen = keys::TruckSelected.get();
  // Without this return an unknown number would match no model and the loop would switch all five
  // off.
  if (chosen < 1 || chosen > 5) return;
  // For a choice of 2, index 1 is switched on and the other four off; empty references are
  // skipped.
  for (int i = 0; i < 5; ++i)
    if (engine::GameObject* m = models[i]->get()) m->setActive(i + 1 == chosen);
}

void TrailerModelSel::reflect(engine::Reflector<TrailerModelSel>& r) {
  r.field("TruckModel1", &TrailerModelSel::TruckModel1)
      .field("TruckModel2", &TrailerModelSel::TruckModel2)
      .field("TruckModel3", &TrailerModelSel::TruckModel3)
      .field("TruckModel4", &TrailerModelSel::TruckModel4)
      .field("TruckModel5", &TrailerModelSel::TruckModel5);
}

REGISTER_COMPONENT(TruckSel)
REGISTER_COMPONENT(SmoothFollowMenu)
REGISTER_COMPONENT(TruckRotation)
REGISTER_COMPONENT(ColorChanger)
REGISTER_COMPONENT(TrailerModelSel)
