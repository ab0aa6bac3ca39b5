#pragma once
// The primitive meshes every renderer draws, as flat-shaded triangle lists in
// the object's own space (metres, y up):
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1, centred
//   Cylinder  diameter 1, height 2 along y, centred
//   Capsule   diameter 1, height 2 along y (caps included), centred
//   Plane     10 x 10 in x and z, facing +y, at y = 0
//   Wedge     1 x 1 x 1 ramp, centred: full height at +z, nothing at -z
// Triangles wind counter-clockwise seen from outside in plain coordinates
// (the normal is cross(b - a, c - a)).
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Wedge };

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // three per triangle
  glm::vec3 boundsMin{0};
  glm::vec3 boundsMax{0};
};

// Built once per kind and kept.
const MeshData& primitiveMesh(PrimitiveMesh kind);

}  // namespace engine
