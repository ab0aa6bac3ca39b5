/*
 * Turns collider settings into Bullet shapes and answers questions about where a collider is and
 * which body it belongs to. Enabling a collider adds it to the physics world and disabling removes
 * it; the record in rec_ links it to its placed shape and body. The buildShape methods fill a
 * ShapeBuild with a shape around the local origin, with the scale worked in but not `center`. An
 * output without a shape means there was nothing to build.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btGeometryUtil.h>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"

namespace engine {

// Once placed, the world's record decides, and a body marked dead counts as none. Before that, the
// search climbs from the collider's own object and takes the first active, enabled Rigidbody.
Rigidbody* Collider::attachedRigidbody() const {
  if (rec_ && rec_->placed) return rec_->body && !rec_->body->dead ? rec_->body->rb : nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (Rigidbody* rb : o->getComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

const std::string& Collider::name() const { return gameObject().name; }
const std::string& Collider::tag() const { return gameObject().tag; }
bool Collider::compareTag(std::string_view t) const { return gameObject().tag == t; }

Collider::Bounds Collider::bounds() const {
  Bounds b;
  // Until the collider is placed and has a shape, the result is a zero-sized box at the origin, so
  // callers can't take it for a real position.
  if (!rec_ || !rec_->placed || !rec_->shape.shape) return b;
  btTransform where;
  // A shape that is part of a body has no collision object of its own here; its place is the
  // body's transform followed by the local offset.
  if (rec_->object) where = rec_->object->getWorldTransform();
  else if (rec_->body && rec_->body->body) where = rec_->body->body->getWorldTransform() * rec_->local;
  else return b;
  btVector3 lo, hi;
  rec_->shape.shape->getAabb(where, lo, hi);
  b.min = physics::toGlm(lo);
  b.max = physics::toGlm(hi);
  return b;
}

// Only raises a counter; no shape is built during this call. It matters for meshes because their
// shapeKey holds the vertex and triangle counts, not positions, so moving vertices leaves the key
// unchanged.
void Collider::refresh() { ++refreshCount_; }

void Collider::onEnable() { PhysicsWorld::get().impl().add(*this); }
void Collider::onDisable() {
  // The world may already be gone at this point, and then there is nothing to leave.
  if (PhysicsWorld* w = PhysicsWorld::find()) w->impl().remove(*this);
}

// ---- shapes -------------------------------------------------------------------

namespace {
// Bullet keeps a margin inside boxes; small shapes get a smaller one.
void fitMargin(btCollisionShape& s, float smallestHalf) {
  // A fifth of the smallest half extent, held between 0.001 and 0.04: a half extent of 0.5 gives
  // 0.04, one of 0.05 gives 0.01.
  s.setMargin(std::min(0.04f, std::max(0.001f, smallestHalf * 0.2f)));
}
}  // namespace

void BoxCollider::buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool) const {
  // Negative sizes count as positive, and the lower bound keeps a flat box from having zero
  // thickness.
  const glm::vec3 half = glm::max(glm::abs(size) * scale * 0.5f, glm::vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(physics::toBt(half));
  fitMargin(*box, std::min({half.x, half.y, half.z}));  // keeps the outer size
  out.shape = std::move(box);
}

void SphereCollider::buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool) const {
  // A sphere can't stretch along one axis, so the largest scale wins: radius 0.5 at scale (1, 2,
  // 1) becomes 1.
  const float s = std::max({scale.x, scale.y, scale.z});
  out.shape = std::make_unique<btSphereShape>(std::max(std::fabs(radius) * s, 1e-4f));
}

float CapsuleCollider::volume() const {
  const float r = std::fabs(radius);
  // The straight part excludes both caps. Radius 0.5 and height 2 leave a cylinder of 1, for a
  // volume of about 1.31.
  const float cyl = std::max(0.f, height - 2 * r);
  return 3.14159265f * r * r * cyl + 4.18879f * r * r * r;
}

void CapsuleCollider::buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool) const {
  const int axis = std::clamp(direction, 0, 2);
  // The radius follows the larger scale of the two axes across the capsule, while the height
  // follows the scale along it.
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, scale[i]);
  const float r = std::max(std::fabs(radius) * across, 1e-4f);
  // Bullet measures a capsule's height between the cap centres, so both radii come off. If the
  // height is less than the caps need, this is 0 and the capsule becomes a sphere.
  const float cyl = std::max(0.f, std::fabs(height) * scale[axis] - 2 * r);
  if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
  else if (axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
  else out.shape = std::make_unique<btCapsuleShape>(r, cyl);
}

// Uses the volume of the bounding box as an estimate, which is never less than what the mesh
// encloses.
float MeshCollider::volume() const {
  if (vertices.empty()) return 0;
  glm::vec3 lo = vertices[0], hi = vertices[0];
  for (const glm::vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  const glm::vec3 d = hi - lo;
  return d.x * d.y * d.z;
}

void MeshCollider::buildShape(physics::ShapeBuild& out, const glm::vec3& scale, bool forBody) const {
  if (vertices.empty()) return;
  // Bullet's triangle mesh shape is not meant for moving bodies, so a body gets the hull even when
  // `convex` is off.
  if (convex || forBody) {
    // Bullet rounds a hull out by its margin: pull the faces in by as much, so
    // the hull keeps the mesh's size.
    btAlignedObjectArray<btVector3> points, planes, inner;
    for (const glm::vec3& v : vertices) points.push_back(physics::toBt(v * scale));
    auto hull = std::make_unique<btConvexHullShape>();
    btGeometryUtil::getPlaneEquationsFromVertices(points, planes);
    const btScalar margin = hull->getMargin();
    // The planes' normals point outwards, so a larger constant moves a face inwards: a face at x =
    // 1 has -1, and a margin of 0.04 makes it -0.96, which puts the face at 0.96.
    for (int i = 0; i < planes.size(); ++i) planes[i][3] += margin;
    btGeometryUtil::getVerticesFromPlaneEquations(planes, inner);
    // Fewer than four corners can't enclose a volume, so the original points are used instead.
    const btAlignedObjectArray<btVector3>& use = inner.size() >= 4 ? inner : points;
    // Passing false puts off the bounds update, which recalcLocalAabb then does once for the whole
    // hull.
    for (int i = 0; i < use.size(); ++i) hull->addPoint(use[i], false);
    if (inner.size() < 4) hull->setMargin(0.005f);  // too thin to pull in: keep it nearly sharp
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    out.shape = std::move(hull);
    return;
  }
  // Bullet's contacts lose precision on long triangles (a box landing on a
  // 100 m quad tips and spins), so long edges are split first.
  auto mesh = std::make_unique<btTriangleMesh>();
  constexpr float kLongestEdge = 6;
  std::function<void(const btVector3&, const btVector3&, const btVector3&, int)> add =
      [&](const btVector3& a, const btVector3& b, const btVector3& c, int depth) {
        const btScalar ab = (b - a).length2(), bc = (c - b).length2(), ca = (a - c).length2();
        const btScalar longest = std::max({ab, bc, ca});
        // Lengths are compared squared. Halving the longest edge takes a right triangle with 10 m
        // legs through longest edges of 14.1, 10, 7.1 and 5, ending in 8 pieces. The depth limit
        // caps one triangle at 4096 pieces.
        if (depth >= 12 || longest <= kLongestEdge * kLongestEdge) {
          mesh->addTriangle(a, b, c, true);
          return;
        }
        if (longest == ab) {
          // Both halves keep the corner order of the original, so they face the same way.
          const btVector3 m = (a + b) * 0.5f;
          add(a, m, c, depth + 1);
          add(m, b, c, depth + 1);
        } else if (longest == bc) {
          const btVector3 m = (b + c) * 0.5f;
          add(a, b, m, depth + 1);
          add(a, m, c, depth + 1);
        } else {
          const btVector3 m = (c + a) * 0.5f;
          add(a, b, m, depth + 1);
          add(m, b, c, depth + 1);
        }
      };
  const int n = static_cast<int>(vertices.size());
  // One or two leftover indices at the end are ignored, and a triangle with an index out of range
  // is skipped.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    add(physics::toBt(vertices[a] * scale), physics::toBt(vertices[b] * scale), physics::toBt(vertices[c] * scale), 0);
  }
  if (mesh->getNumTriangles() == 0) return;
  // The shape refers to the triangle data instead of copying it, so the mesh is handed over in
  // `out` and must live as long as the shape. The same goes for the edge map.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  out.edges = std::make_unique<btTriangleInfoMap>();
  // Records how neighbouring triangles meet, so that contacts on edges inside the surface can be
  // told from real ones. It needs the finished shape.
  btGenerateInternalEdgeInfo(shape.get(), out.edges.get());
  out.shape = std::move(shape);
  out.mesh = std::move(mesh);
}

// ---- reflection ---------------------------------------------------------------

void Collider::reflect(Reflector<Collider>& r) {
  r.field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("layer", &Collider::layer)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness);
}
void BoxCollider::reflect(Reflector<BoxCollider>& r) { r.base<Collider>().field("size", &BoxCollider::size); }
void SphereCollider::reflect(Reflector<SphereCollider>& r) {
  r.base<Collider>().field("radius", &SphereCollider::radius);
}
void CapsuleCollider::reflect(Reflector<CapsuleCollider>& r) {
  r.base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
void MeshCollider::reflect(Reflector<MeshCollider>& r) {
  r.base<Collider>()
      .field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles)
      .field("convex", &MeshCollider::convex);
}

REGISTER_COMPONENT(Collider)
REGISTER_COMPONENT(BoxCollider)
REGISTER_COMPONENT(SphereCollider)
REGISTER_COMPONENT(CapsuleCollider)
REGISTER_COMPONENT(MeshCollider)

}  // namespace engine
