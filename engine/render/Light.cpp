/*
 * Puts the two scene-lighting components on the RenderSystem's lists while they are enabled and
 * names their fields for reflection. Order matters: the system takes the front entry of each list
 * as the sun and as the settings in force.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/RenderSystem.h"

ENGINE_ENUM(engine::FogMode, {"Linear", engine::FogMode::Linear}, {"Exponential", engine::FogMode::Exponential});

namespace engine {

// A light switched off and on again goes to the back of the list, so another enabled light takes
// over as sun.
void Light::onEnable() { Runtime::current().system<RenderSystem>().add(this); }
void Light::onDisable() {
  // findSystem can return null; with no render system there is no list to leave.
  if (auto* rs = Runtime::current().findSystem<RenderSystem>()) rs->remove(this);
}

void Light::reflect(Reflector<Light>& r) {
  r.field("color", &Light::color).field("intensity", &Light::intensity).field("shadows", &Light::shadows);
}
REGISTER_COMPONENT(Light)

void RenderSettings::onEnable() { Runtime::current().system<RenderSystem>().add(this); }
void RenderSettings::onDisable() {
  if (auto* rs = Runtime::current().findSystem<RenderSystem>()) rs->remove(this);
}

void RenderSettings::reflect(Reflector<RenderSettings>& r) {
  r.field("ambientLight", &RenderSettings::ambientLight)
      .field("skyColor", &RenderSettings::skyColor)
      .field("horizonColor", &RenderSettings::horizonColor)
      .field("groundColor", &RenderSettings::groundColor)
      .field("fog", &RenderSettings::fog)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogMode", &RenderSettings::fogMode)
      .field("fogDensity", &RenderSettings::fogDensity)
      .field("fogStartDistance", &RenderSettings::fogStartDistance)
      .field("fogEndDistance", &RenderSettings::fogEndDistance);
}
REGISTER_COMPONENT(RenderSettings)

}  // namespace engine
