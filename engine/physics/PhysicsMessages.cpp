// Trigger and contact messages: after every step the touching pairs of
// colliders are read from Bullet's contact manifolds and compared with those
// of the step before.
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

ContactPoint Collision::contact(int i) const {
  ContactPoint c;
  if (i < 0 || i >= count_) return c;
  const physics::RawContact& r = points_[i];
  c.point = r.point;
  c.normal = flip_ ? -r.normal : r.normal;
  c.separation = r.separation;
  c.impulse = r.impulse;
  c.thisCollider = self_;
  c.otherCollider = collider;
  return c;
}

std::vector<ContactPoint> Collision::contacts() const {
  std::vector<ContactPoint> out;
  out.reserve(static_cast<size_t>(count_));
  for (int i = 0; i < count_; ++i) out.push_back(contact(i));
  return out;
}

namespace physics {
namespace {

uint64_t keyOf(const ColliderRec* a, const ColliderRec* b) { return (uint64_t(a->serial) << 32) | b->serial; }

// Velocity of a body at a point as it was before the step.
glm::vec3 velocityBefore(const BodyRec* b, const btVector3& point) {
  if (!b || b->dead || !b->body) return glm::vec3(0.f);
  return toGlm(b->preLinear + b->preAngular.cross(point - b->body->getCenterOfMassPosition()));
}

}  // namespace

void World::gather() {
  cur_.clear();
  curIndex_.clear();
  pending_.clear();
  auto pairFor = [&](ColliderRec* x, ColliderRec* y, bool trigger) -> uint32_t {
    if (x->serial > y->serial) std::swap(x, y);
    auto [idx, added] = curIndex_.tryEmplace(keyOf(x, y), static_cast<uint32_t>(cur_.size()));
    if (added) cur_.push_back(Pair{x, y, trigger, true, false, 0, 0});
    return idx;
  };

  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const Proxy* p0 = proxyOf(m->getBody0());
    const Proxy* p1 = proxyOf(m->getBody1());
    if (!p0 || !p1) continue;
    const bool trigger = p0->trigger || p1->trigger;
    // Two sides that do not move: the manifold is as it was, only its pair counts.
    auto moving = [](const Proxy* p) {
      return p->body && !p->body->dead && p->body->body && p->body->body->isActive();
    };
    const bool resting = !trigger && !moving(p0) && !moving(p1);
    const bool simple = p0->single && p1->single;  // the whole manifold is one pair
    if (simple && (p0->single->dead || p1->single->dead)) continue;
    uint32_t idx = 0;
    bool paired = false, aIsBody0 = true;
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (trigger && pt.getDistance() > 0) continue;  // a volume reports only real overlaps
      if (!simple) {
        ColliderRec* c0 = p0->colliderAt(pt.m_index0);
        ColliderRec* c1 = p1->colliderAt(pt.m_index1);
        if (!c0 || !c1 || c0->dead || c1->dead) continue;
        idx = pairFor(c0, c1, trigger);
        aIsBody0 = cur_[idx].a == c0;
      } else if (!paired) {
        idx = pairFor(p0->single, p1->single, trigger);
        aIsBody0 = cur_[idx].a == p0->single;
        paired = true;
      }
      if (resting) cur_[idx].resting = true;
      if (trigger || resting) {
        if (simple) break;  // one point settles the pair
        continue;
      }
      const btVector3& nb = pt.m_normalWorldOnB;  // from body 1 towards body 0
      RawContact rc;
      rc.point = toGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      rc.normal = toGlm(aIsBody0 ? nb : -nb);
      rc.separation = pt.getDistance();
      rc.impulse = pt.getAppliedImpulse();
      pending_.emplace_back(idx, rc);
    }
  }

  // Group the contacts by pair, in the order they were met.
  contacts_.resize(pending_.size());
  for (auto& [idx, rc] : pending_) ++cur_[idx].count;
  uint32_t at = 0;
  for (Pair& p : cur_) {
    p.first = at;
    at += p.count;
    p.count = 0;
  }
  for (auto& [idx, rc] : pending_) {
    Pair& p = cur_[idx];
    contacts_[p.first + p.count++] = rc;
  }
}

void World::dispatch() {
  ended_.clear();
  events_.clear();
  for (const Pair& p : pairs)
    if (p.live && !curIndex_.find(keyOf(p.a, p.b))) ended_.push_back(p);
  for (uint32_t i = 0; i < cur_.size(); ++i) {
    const uint32_t* was = pairIndex.find(keyOf(cur_[i].a, cur_[i].b));
    events_.emplace_back(was && pairs[*was].live ? Event::Stay : Event::Enter, i);
  }
  // The new set is live before anyone hears of it, so that a collider switched
  // off by a callback ends its new pairs too.
  pairs.swap(cur_);
  pairIndex.swap(curIndex_);

  dispatching_ = true;
  for (const Pair& p : ended_) deliver(Event::Exit, p, false);
  for (const auto& [e, i] : events_) {
    const Pair p = pairs[i];
    if (p.live && !(e == Event::Stay && p.resting)) deliver(e, p, true);
  }
  dispatching_ = false;
}

void World::exitPairsOf(const ColliderRec& c) {
  std::vector<Pair> gone;
  for (Pair& p : pairs) {
    if (!p.live || (p.a != &c && p.b != &c)) continue;
    p.live = false;
    gone.push_back(p);
  }
  for (const Pair& p : gone) deliver(Event::Exit, p, false);
}

void World::deliver(Event e, const Pair& p, bool withContacts) {
  // Enter and stay stop as soon as either collider goes away (its exit has then
  // been sent); an exit reaches whoever is still there to hear it.
  auto gone = [&] { return e != Event::Exit && (p.a->dead || p.b->dead); };
  auto targetsOf = [](const ColliderRec* self, GameObject*(&out)[2]) {
    out[0] = self->go;
    out[1] = self->body && !self->body->dead && self->body->go != self->go ? self->body->go : nullptr;
  };
  auto hears = [&](GameObject* go) {
    return go && !gone() && go->activeInHierarchy() && (dying_.empty() || !dying(go));
  };

  if (p.trigger) {
    auto side = [&](const ColliderRec* self, const ColliderRec* other) {
      GameObject* targets[2];
      targetsOf(self, targets);
      Collider& o = *other->collider;
      for (GameObject* go : targets) {
        if (!hears(go)) continue;
        switch (e) {
          case Event::Enter:
            forEachLiveComponent(*go, "onTriggerEnter", [&](Component& k) { k.onTriggerEnter(o); });
            break;
          case Event::Stay:
            forEachLiveComponent(*go, "onTriggerStay", [&](Component& k) { k.onTriggerStay(o); });
            break;
          case Event::Exit:
            forEachLiveComponent(*go, "onTriggerExit", [&](Component& k) { k.onTriggerExit(o); });
            break;
        }
      }
    };
    side(p.a, p.b);
    side(p.b, p.a);
    return;
  }

  // Seen from a; b's view is the same turned round.
  Collision seen;
  if (withContacts && p.count > 0) {
    seen.points_ = &contacts_[p.first];
    seen.count_ = static_cast<int>(p.count);
    const btVector3 at = toBt(seen.points_[0].point);
    seen.relativeVelocity = velocityBefore(p.a->body, at) - velocityBefore(p.b->body, at);
    for (int i = 0; i < seen.count_; ++i) seen.impulse += seen.points_[i].normal * seen.points_[i].impulse;
  }
  auto side = [&](const ColliderRec* self, const ColliderRec* other, bool flip) {
    Collision col = seen;
    col.collider = other->collider;
    col.rigidbody = other->body && !other->body->dead ? other->body->rb : nullptr;
    col.self_ = self->collider;
    col.flip_ = flip;
    if (flip) {
      col.relativeVelocity = -col.relativeVelocity;
      col.impulse = -col.impulse;
    }
    GameObject* targets[2];
    targetsOf(self, targets);
    for (GameObject* go : targets) {
      if (!hears(go)) continue;
      switch (e) {
        case Event::Enter:
          forEachLiveComponent(*go, "onCollisionEnter", [&](Component& k) { k.onCollisionEnter(col); });
          break;
        case Event::Stay:
          forEachLiveComponent(*go, "onCollisionStay", [&](Component& k) { k.onCollisionStay(col); });
          break;
        case Event::Exit:
          forEachLiveComponent(*go, "onCollisionExit", [&](Component& k) { k.onCollisionExit(col); });
          break;
      }
    }
  };
  side(p.a, p.b, false);
  side(p.b, p.a, true);
}

}  // namespace physics
}  // namespace engine
