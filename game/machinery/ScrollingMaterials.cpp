/*
 * Sets the texture offset of the mesh on the component's own object straight from the game clock,
 * so nothing adds up between calls and a skipped step loses no distance. The sand does this in the
 * physics step behind its inherited switch, the track in the frame update behind its wheel's
 * speed.
 */
#include "game/machinery/ScrollingMaterials.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"

void WaterWavesMove::reflect(engine::Reflector<WaterWavesMove>& r) { r.base<ScrollingArrows>(); }
REGISTER_COMPONENT(WaterWavesMove)

void ScrollingSandTextures::fixedUpdate() {
  if (!scroll) return;
  const float t = static_cast<float>(engine::Time::time());
  if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>())
    mesh->textureOffset = {-t * horizontalScrollSpeed, -t * verticalScrollSpeed};
}

void ScrollingSandTextures::reflect(engine::Reflector<ScrollingSandTextures>& r) { r.base<ScrollingArrows>(); }
REGISTER_COMPONENT(ScrollingSandTextures)

void ScrollingTextures::update() {
  // A track without a wheel reads 0 rpm and stands.
  const float rpm = Wheel ? Wheel->rpm() : 0;
  Forward = rpm > kStillRpm;
  Reverse = rpm < -kStillRpm;
  // Returning keeps the last offset on the mesh. Both tests are strict, so exactly 20 rpm still
  // counts as standing.
  if (!Forward && !Reverse) return;  // the track stands still
  const float t = static_cast<float>(engine::Time::time());
  if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>())
    mesh->textureOffset = {0, t * verticalScrollSpeed};
}

void ScrollingTextures::reflect(engine::Reflector<ScrollingTextures>& r) {
  r.field("verticalScrollSpeed", &ScrollingTextures::verticalScrollSpeed)
      .field("Reverse", &ScrollingTextures::Reverse)
      .field("Forward", &ScrollingTextures::Forward)
      .field("Wheel", &ScrollingTextures::Wheel)
      .method("DoActivateTrigger", &ScrollingTextures::DoActivateTrigger);
}
REGISTER_COMPONENT(ScrollingTextures)
