/*
 * Generates the vertex lists of the six primitive shapes. Each shape function hands corner points
 * to a Builder, which splits quads into triangles, turns them outward, gives them flat normals and
 * finally measures the bounds. The shape functions therefore need not care about winding, only
 * that their core function returns a point behind the surface. primitiveMesh() builds the whole
 * set on first use and hands out references to it.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

class Builder {
 public:
  // `core` gives, for a point of the surface, a point inside the solid behind
  // it; triangles are turned so that they face away from it.
  explicit Builder(std::function<glm::vec3(glm::vec3)> core) : core_(std::move(core)) {}

  void tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua = {0, 0}, glm::vec2 ub = {1, 0}, glm::vec2 uc = {1, 1}) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) return;  // degenerate (sphere poles)
    const glm::vec3 centroid = (a + b + c) / 3.f;
    // A normal pointing towards the core means the winding is inward. Swapping b and c reverses
    // it, and their texture coordinates must move with them.
    if (glm::dot(n, centroid - core_(centroid)) < 0) {
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    n = glm::normalize(n);
    out_.vertices.push_back({a, n, ua});
    out_.vertices.push_back({b, n, ub});
    out_.vertices.push_back({c, n, uc});
  }
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua = {0, 0}, glm::vec2 ub = {1, 0},
            glm::vec2 uc = {1, 1}, glm::vec2 ud = {0, 1}) {
    // Corners must run around the edge, since both triangles share the diagonal a-c. If one side
    // collapses to a point, as at a pole, tri() drops one half and keeps the other.
    tri(a, b, c, ua, ub, uc);
    tri(a, c, d, ua, uc, ud);
  }
  MeshData finish() {
    // The limits start inverted so that the first vertex replaces both; a builder without
    // triangles would return them that way.
    glm::vec3 mn(1e9f), mx(-1e9f);
    for (auto& v : out_.vertices) {
      mn = glm::min(mn, v.position);
      mx = glm::max(mx, v.position);
    }
    out_.boundsMin = mn;
    out_.boundsMax = mx;
    // Moves the vertices out, so a builder is finished with after this call.
    return std::move(out_);
  }

 private:
  std::function<glm::vec3(glm::vec3)> core_;
  MeshData out_;
};

glm::vec3 origin(glm::vec3) { return glm::vec3(0); }

MeshData box() {
  Builder b(origin);
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (float s : {-1.f, 1.f}) {
      const glm::vec3 n = axes[i] * s;
      const glm::vec3 u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
      const glm::vec3 c = n * 0.5f;
      // For i = 0 the corners give the normal +x at both ends. At s = 1 that is outward and kept;
      // at s = -1 tri() flips it.
      b.quad(c - 0.5f * u - 0.5f * v, c + 0.5f * u - 0.5f * v, c + 0.5f * u + 0.5f * v, c - 0.5f * u + 0.5f * v);
    }
  return b.finish();
}

// Rings of a round solid from the bottom pole to the top; `lift` moves each
// row of quads up or down (the capsule's caps).
MeshData roundSolid(int rings, int segments, const std::function<float(int)>& lift,
                    std::function<glm::vec3(glm::vec3)> core) {
  Builder b(std::move(core));
  for (int r = 0; r < rings; ++r) {
    const float dy = lift(r);
    auto at = [&](int ring, int seg) {
      // Latitude runs from -90 to +90 degrees: with 12 rings, ring 0 is the bottom pole, ring 6
      // the equator and ring 12 the top pole.
      const float lat = -glm::half_pi<float>() + glm::pi<float>() * ring / rings;
      const float lon = glm::two_pi<float>() * seg / segments;
      return glm::vec3(0.5f * std::cos(lat) * std::sin(lon), 0.5f * std::sin(lat) + dy,
                       0.5f * std::cos(lat) * std::cos(lon));
    };
    for (int s = 0; s < segments; ++s) {
      const glm::vec2 uv0(float(s) / segments, float(r) / rings), uv1(float(s + 1) / segments, float(r + 1) / rings);
      b.quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s), uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y});
    }
  }
  return b.finish();
}

MeshData sphere() {
  return roundSolid(
      12, 24, [](int) { return 0.f; }, origin);
}

MeshData capsule() {
  // Two half spheres half a metre below and above the middle, and a straight
  // band between them.
  constexpr int half = 6;
  // Rows 0 to 5 go down and rows 6 to 11 go up, so the equator ring exists twice, at y = -0.5 and
  // y = 0.5, with a gap between.
  auto lift = [](int row) { return row < half ? -0.5f : 0.5f; };
  // The nearest point on the capsule's inner axis, which lies behind caps and band alike.
  auto core = [](glm::vec3 p) { return glm::vec3(0, std::clamp(p.y, -0.5f, 0.5f), 0); };
  MeshData caps = roundSolid(2 * half, 24, lift, core);
  // The band between the caps.
  Builder band(core);
  for (int s = 0; s < 24; ++s) {
    const float a0 = glm::two_pi<float>() * s / 24, a1 = glm::two_pi<float>() * (s + 1) / 24;
    const glm::vec3 p0(0.5f * std::sin(a0), 0, 0.5f * std::cos(a0)), p1(0.5f * std::sin(a1), 0, 0.5f * std::cos(a1));
    band.quad(p0 + glm::vec3(0, -0.5f, 0), p1 + glm::vec3(0, -0.5f, 0), p1 + glm::vec3(0, 0.5f, 0),
              p0 + glm::vec3(0, 0.5f, 0));
  }
  MeshData mid = band.finish();
  // The bounds of the caps stay valid: the band has the same radius and lies between them.
  caps.vertices.insert(caps.vertices.end(), mid.vertices.begin(), mid.vertices.end());
  return caps;
}

MeshData cylinder() {
  // A point on the axis at half the surface point's height: a lid at y = 1 gets a core at 0.495,
  // below it, so it faces up.
  auto core = [](glm::vec3 p) { return glm::vec3(0, std::clamp(p.y, -0.99f, 0.99f) * 0.5f, 0); };
  Builder b(core);
  constexpr int n = 24;
  for (int s = 0; s < n; ++s) {
    const float a0 = glm::two_pi<float>() * s / n, a1 = glm::two_pi<float>() * (s + 1) / n;
    const glm::vec3 p0(0.5f * std::sin(a0), 0, 0.5f * std::cos(a0)), p1(0.5f * std::sin(a1), 0, 0.5f * std::cos(a1));
    const glm::vec3 up(0, 1, 0);
    b.quad(p0 - up, p1 - up, p1 + up, p0 + up, {float(s) / n, 0}, {float(s + 1) / n, 0}, {float(s + 1) / n, 1},
           {float(s) / n, 1});
    b.tri(up, p0 + up, p1 + up);
    b.tri(-up, p1 - up, p0 - up);
  }
  return b.finish();
}

MeshData plane() {
  // A flat sheet has no inside, so the core is put straight below each point, which makes the
  // plane face +y.
  Builder b([](glm::vec3 p) { return glm::vec3(p.x, -1, p.z); });
  b.quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
  return b.finish();
}

MeshData wedge() {
  // The centroid of the triangular cross-section. The origin would not do: it lies in the slope's
  // own plane, where the facing test gives zero.
  Builder b([](glm::vec3) { return glm::vec3(0, -1.f / 6, 1.f / 6); });
  const glm::vec3 bl(-0.5f, -0.5f, -0.5f), br(0.5f, -0.5f, -0.5f);  // front edge, on the ground
  const glm::vec3 fl(-0.5f, -0.5f, 0.5f), fr(0.5f, -0.5f, 0.5f);    // back bottom
  const glm::vec3 tl(-0.5f, 0.5f, 0.5f), tr(0.5f, 0.5f, 0.5f);      // back top
  b.quad(bl, br, fr, fl);                                           // bottom
  b.quad(fl, fr, tr, tl);                                           // back wall
  b.quad(bl, br, tr, tl);                                           // slope
  b.tri(bl, fl, tl, {0, 0}, {1, 0}, {1, 1});
  b.tri(br, fr, tr, {0, 0}, {1, 0}, {1, 1});
  return b.finish();
}

}  // namespace

const MeshData& primitiveMesh(PrimitiveMesh kind) {
  // The order must match the PrimitiveMesh enumerators, because the kind is used as the index.
  static const std::array<MeshData, 6> meshes = {box(), sphere(), cylinder(), capsule(), plane(), wedge()};
  return meshes[static_cast<size_t>(kind)];
}

}  // namespace engine
