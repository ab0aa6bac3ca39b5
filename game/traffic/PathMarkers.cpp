/*
 * Draws a waypoint path out of thin boxes while the debug view asks for it. lateUpdate compares
 * the debug switch with drawing_, which refers to the root of the drawn pieces, and draws or
 * erases only when the two disagree. Disabling or destroying the component erases too.
 */
#include "game/traffic/PathMarkers.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr float kSphereRadius = 0.9f;
constexpr float kLineWidth = 0.05f;
constexpr int kCircleSegments = 16;

// A thin box from a to b.
void addLine(engine::GameObject& parent, const glm::vec3& a, const glm::vec3& b, const engine::Color& color) {
  const glm::vec3 d = b - a;
  const float len = glm::length(d);
  // Points this close give no usable direction, and equal ones would divide by zero below.
  if (len < 1e-5f) return;
  engine::GameObject* piece = engine::Runtime::current().createObject("Line", &parent.transform());
  engine::Transform& t = piece->transform();
  t.setPosition((a + b) * 0.5f);
  const glm::vec3 dir = d / len;
  // Within about 8 degrees of vertical the usual up axis is nearly parallel to the line, so x
  // takes its place.
  t.lookAt(b, std::fabs(dir.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
  // The line runs along the piece's z axis, so only z is scaled to the length.
  t.setLocalScale({kLineWidth, kLineWidth, len});
  auto* mr = piece->addComponent<engine::MeshRenderer>();
  mr->mesh = engine::PrimitiveMesh::Box;
  mr->color = color;
  mr->castShadows = false;
}

// Three great circles about the centre.
void addWireSphere(engine::GameObject& parent, const glm::vec3& centre, const engine::Color& color) {
  // The pairs span the xy, yz and xz planes; at 16 segments each, a sphere takes 48 line objects.
  const glm::vec3 axes[3][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}};
  for (const auto& plane : axes) {
    for (int i = 0; i < kCircleSegments; ++i) {
      const float a0 = glm::two_pi<float>() * i / kCircleSegments;
      const float a1 = glm::two_pi<float>() * (i + 1) / kCircleSegments;
      const glm::vec3 p0 = centre + kSphereRadius * (std::cos(a0) * plane[0] + std::sin(a0) * plane[1]);
      const glm::vec3 p1 = centre + kSphereRadius * (std::cos(a1) * plane[0] + std::sin(a1) * plane[1]);
      addLine(parent, p0, p1, color);
    }
  }
}

}  // namespace

void PathMarkers::lateUpdate() {
  if (engine::DebugView::paths && !drawing_) draw();
  else if (!engine::DebugView::paths && drawing_) erase();
}

void PathMarkers::draw() {
  // Positions are read once per drawing, so waypoints that move later are followed only after the
  // view is switched off and on.
  path = traffic::collectPath(&transform());
  engine::GameObject* root = engine::Runtime::current().createObject(gameObject().name + " (path markers)");
  drawing_ = root;
  for (size_t i = 0; i < path.size(); ++i) {
    const glm::vec3 p = path[i]->position();
    // No line leads from the last waypoint back to the first: four waypoints give three lines and
    // three spheres.
    if (i + 1 < path.size()) addLine(*root, p, path[i + 1]->position(), RayColor);
    if (i > 0) addWireSphere(*root, p, RayColor);
  }
}

void PathMarkers::erase() {
  // May run with nothing drawn, as when onDestroy follows onDisable. Clearing drawing_ lets
  // lateUpdate draw afresh later.
  if (engine::GameObject* root = drawing_.get()) engine::Runtime::current().destroy(root);
  drawing_.reset();
}

void PathMarkers::onDisable() { erase(); }
void PathMarkers::onDestroy() { erase(); }

void PathMarkers::reflect(engine::Reflector<PathMarkers>& r) {
  r.field("path", &PathMarkers::path).field("RayColor", &PathMarkers::RayColor);
}
void PathScript::reflect(engine::Reflector<PathScript>& r) { r.base<PathMarkers>(); }
void PathO::reflect(engine::Reflector<PathO>& r) { r.base<PathMarkers>(); }
REGISTER_COMPONENT(PathScript)
REGISTER_COMPONENT(PathO)
