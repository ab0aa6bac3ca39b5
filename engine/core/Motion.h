#pragma once
// The small motions the game's behaviours are made of, in the engine's
// conventions (degrees, Y up, +Z forward): stepping toward a target, blending
// angles the short way round, turning toward a rotation, looking along a
// direction. Every blend factor is held to 0..1.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Moves `from` toward `to` by at most `maxStep`, never past it.
float moveTowards(float from, float to, float maxStep);
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep);

// Linear blend with the factor held to 0..1.
float lerpClamped(float from, float to, float t);

// The signed turn from one angle to another, degrees in (-180, 180]: a half
// turn is always +180, so blends across it all go the same way.
float deltaAngle(float from, float to);
// Blends two angles the short way round; the result is not wrapped.
float lerpAngle(float from, float to, float t);

// Spherical blend of two rotations, the factor held to 0..1.
glm::quat slerpClamped(const glm::quat& from, const glm::quat& to, float t);
// Turns `from` toward `to` by at most `maxDegrees`, never past it.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// A turn of `degrees` about the vertical axis.
glm::quat yawRotation(float degrees);
// The rotation whose +Z looks along `dir` with no roll; identity for a zero vector.
glm::quat lookRotation(const glm::vec3& dir);
// The heading that looks from `from` toward `to`, its turn about the vertical
// axis only. When `to` is straight above or below, `current` is returned.
glm::quat yawLookRotation(const glm::vec3& from, const glm::vec3& to, const glm::quat& current);

}  // namespace engine
