#pragma once
// Small pieces of geometry the crane's components share: the hinged-part
// test on the local rotation quaternion, and bars stretched between two
// points (the rope, the guide line).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace cranegeo {

// A part turned about its local Z only: the z component of its local rotation
// quaternion, sin(angle / 2), read with w >= 0 so that it grows with the angle
// from -180 to 180 degrees. Limits compare it with hingeZFor(limit degrees).
float hingeZ(const engine::Transform& part);
float hingeZFor(float degrees);

// Places a bar (a unit box) from a to b with the given thickness; a bar of no
// length is left where it is.
void stretchBetween(engine::Transform& bar, const glm::vec3& a, const glm::vec3& b, float thickness);

// The renderer that shows a part: on the part itself or on its first child
// that has one (the part's own mesh).
engine::MeshRenderer* rendererOf(engine::GameObject& part);

}  // namespace cranegeo
