/*
 * Simulates a fixed pool of particles and shows each as a quad. update emits by rate, then ages
 * and moves the live ones; lateUpdate places, scales, turns and colours their quads from the
 * result. An age below 0 marks a free slot, and spawning, counting and both loops rely on it. The
 * pool is sized once in awake, so nothing can spawn before that and later changes to maxParticles
 * do not resize it.
 */
#include "engine/kits/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// t is not clamped, so callers keep it in 0..1; alpha is blended like the colour channels.
Color mix(const Color& a, const Color& b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleBurst::awake() {
  // An xorshift state of 0 would stay 0 for good, so a zero seed becomes 1.
  state_ = seed ? seed : 1;
  maxParticles = std::clamp(maxParticles, 1, 1024);
  pool_.resize(static_cast<size_t>(maxParticles));
}

void ParticleBurst::onEnable() { carry_ = 0; }

void ParticleBurst::onDisable() { Clear(); }

int ParticleBurst::liveCount() const {
  return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const Particle& p) { return p.age >= 0; }));
}

float ParticleBurst::random01() {
  // xorshift32: small, fast and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleBurst::spawnOne() {
  auto it = std::find_if(pool_.begin(), pool_.end(), [](const Particle& p) { return p.age < 0; });
  // Returning before the random draws means a refused spawn does not advance the stream.
  if (it == pool_.end()) return;  // all in flight: the oldest keep their place
  const Transform& t = transform();
  const float yaw = glm::radians((random01() * 2 - 1) * spread);
  const float pitch = glm::radians((random01() * 2 - 1) * spread);
  // Spread limits each axis separately: at 12 degrees one axis strays about 11.7, and both at
  // their extremes about 16.4 off -forward.
  const glm::vec3 local = glm::normalize(glm::vec3(std::sin(yaw), std::sin(pitch), -1.f));
  it->position = t.position();
  it->velocity = t.transformDirection(local) * speed;
  it->age = 0;
  // A slot's quad is made on first use and then only hidden and shown again, so steady emission
  // creates no objects.
  if (!it->quad) {
    GameObject* q = Runtime::current().createObject("Particle", &gameObject().transform());
    auto* r = q->addComponent<MeshRenderer>();
    r->mesh = PrimitiveMesh::Plane;
    r->castShadows = false;
    it->quad = q;
  }
  it->quad->setActive(true);
  ++emitted_;
}

void ParticleBurst::Emit(int n) {
  for (int i = 0; i < n; ++i) spawnOne();
}

void ParticleBurst::Clear() {
  for (auto& p : pool_) {
    p.age = -1;
    if (p.quad) p.quad->setActive(false);
  }
}

void ParticleBurst::update() {
  const float dt = Time::deltaTime();
  // At rate 40 and 16 ms frames this gains 0.64 a frame: the second frame reaches 1.28, emits one
  // and keeps 0.28. A full pool still uses up the carry, so no backlog bursts out later.
  carry_ += rate * dt;
  while (carry_ >= 1) {
    spawnOne();
    carry_ -= 1;
  }
  for (auto& p : pool_) {
    if (p.age < 0) continue;
    p.age += dt;
    if (p.age >= lifetime) {
      p.age = -1;
      if (p.quad) p.quad->setActive(false);
      continue;
    }
    p.velocity.y += buoyancy * dt;
    p.position += p.velocity * dt;
  }
}

void ParticleBurst::lateUpdate() {
  const Camera* cam = Camera::current();
  // Without a camera the quads face a point 1 m from the emitter along world -Z.
  const glm::vec3 eye = cam ? cam->transform().position() : transform().position() + glm::vec3(0, 0, -1);
  for (auto& p : pool_) {
    if (p.age < 0 || !p.quad) continue;
    const float k = lifetime > 0 ? p.age / lifetime : 1.f;
    Transform& qt = p.quad->transform();
    // The quads are children of the emitter, so setting the world position each frame keeps a
    // moving emitter from dragging live particles along.
    qt.setPosition(p.position);
    const float s = startSize + (endSize - startSize) * k;
    qt.setLocalScale(glm::vec3(s, 1.f, s));
    // The plane's face is its +y: turn it towards the eye.
    const glm::vec3 to = eye - p.position;
    if (glm::length(to) > 1e-4f) {
      const glm::vec3 n = glm::normalize(to);
      qt.setRotation(glm::rotation(glm::vec3(0, 1, 0), n));
    }
    if (auto* r = p.quad->getComponent<MeshRenderer>()) r->color = mix(startColor, endColor, k);
  }
}

void ParticleBurst::reflect(Reflector<ParticleBurst>& r) {
  r.field("rate", &ParticleBurst::rate)
      .field("lifetime", &ParticleBurst::lifetime)
      .field("speed", &ParticleBurst::speed)
      .field("spread", &ParticleBurst::spread)
      .field("buoyancy", &ParticleBurst::buoyancy)
      .field("startSize", &ParticleBurst::startSize)
      .field("endSize", &ParticleBurst::endSize)
      .field("startColor", &ParticleBurst::startColor)
      .field("endColor", &ParticleBurst::endColor)
      .field("maxParticles", &ParticleBurst::maxParticles)
      .field("seed", &ParticleBurst::seed)
      .method("Emit", &ParticleBurst::Emit)
      .method("Clear", &ParticleBurst::Clear);
}
REGISTER_COMPONENT(ParticleBurst)

}  // namespace engine
