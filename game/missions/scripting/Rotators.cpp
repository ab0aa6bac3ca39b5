/*
 * Each frame turns the object's own transform through one rotate call, either by a raw step or by
 * a rate scaled with the frame time, and keeps no angle of its own.
 */
#include "game/missions/scripting/Rotators.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"

void RotateObjects::update() { transform().rotate(glm::vec3(x, y, z)); }
void RotateObjects::reflect(engine::Reflector<RotateObjects>& r) {
  r.field("x", &RotateObjects::x).field("y", &RotateObjects::y).field("z", &RotateObjects::z);
}

// Scaling by the frame time keeps the speed equal at any frame rate: at 120 degrees per second, a
// 0.02 s frame turns 2.4 degrees.
void rotaion::update() { transform().rotate(glm::vec3(0, 1, 0), rotationSpeed * engine::Time::deltaTime()); }
void rotaion::reflect(engine::Reflector<rotaion>& r) { r.field("rotationSpeed", &rotaion::rotationSpeed); }

void rotaion1::update() { transform().rotate(glm::vec3(1, 0, 0), rotationSpeed * engine::Time::deltaTime()); }
void rotaion1::reflect(engine::Reflector<rotaion1>& r) { r.field("rotationSpeed", &rotaion1::rotationSpeed); }

REGISTER_COMPONENT(RotateObjects)
REGISTER_COMPONENT(rotaion)
REGISTER_COMPONENT(rotaion1)
