/*
 * Turns the rig's line of sight into a visible laser. One raycast per lateUpdate decides both
 * parts: its hit, or the point at full length, is where the beam ends, and the dot shows only on a
 * hit. Without a rig nothing is updated.
 */
#include "engine/kits/RifleLaser.h"

#include "engine/core/Motion.h"
#include "engine/core/Transform.h"
#include "engine/kits/Rifle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"

namespace engine {

bool LaserPointer::dotVisible() const { return dot && dot->activeSelf(); }

void LaserPointer::onEnable() { setActiveIf(beam, true); }

void LaserPointer::onDisable() {
  setActiveIf(beam, false);
  setActiveIf(dot, false);
}

void LaserPointer::lateUpdate() {
  if (!rig) return;
  const glm::vec3 origin = rig->aimOrigin();
  const glm::vec3 dir = glm::normalize(rig->aimDirection());
  QueryFilter filter;
  // Darts pass through trigger volumes as well, so the dot marks what a dart could strike.
  filter.hitTriggers = false;
  RaycastHit hit;
  const bool met = Physics::raycast(origin, dir, hit, maxLength, filter);
  const glm::vec3 end = met ? hit.point : origin + dir * maxLength;
  if (dot) {
    dot->setActive(met);
    // Pulled 5 cm back towards the viewer so the dot does not sink into the surface: a hit at 20 m
    // puts it at 19.95 m.
    if (met) dot->transform().setPosition(end - dir * 0.05f);
  }
  if (beam) {
    const glm::vec3 start = muzzle ? muzzle->position() : origin;
    const glm::vec3 along = end - start;
    const float length = glm::length(along);
    // A beam of almost no length has no usable direction for lookRotation, so it is hidden
    // instead.
    const bool shown = length > 0.01f && !rig->isZoomed();
    beam->setActive(shown);
    if (shown) {
      Transform& t = beam->transform();
      t.setPositionAndRotation(start + along * 0.5f, lookRotation(along));
      const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1);
      // The beam sits midway and is stretched both ways. Dividing by the parent's world scale
      // keeps its size in metres: a 10 m beam under a parent scaled by 2 gets a local Z of 5.
      t.setLocalScale(glm::vec3(beamWidth, beamWidth, length) / parentScale);
    }
  }
}

void LaserPointer::reflect(Reflector<LaserPointer>& r) {
  r.field("rig", &LaserPointer::rig)
      .field("muzzle", &LaserPointer::muzzle)
      .field("beam", &LaserPointer::beam)
      .field("dot", &LaserPointer::dot)
      .field("maxLength", &LaserPointer::maxLength)
      .field("beamWidth", &LaserPointer::beamWidth);
}
REGISTER_COMPONENT(LaserPointer)

}  // namespace engine
