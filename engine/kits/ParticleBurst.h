#pragma once
// A small particle effect: while the object is active it emits `rate`
// particles a second from its position, each flying off along the object's
// -forward (a flame or exhaust points backwards) at `speed` m/s with a random
// spread of `spread` degrees, rising by `buoyancy` m/s², growing from
// `startSize` to `endSize` and fading from `startColor` to `endColor` over
// `lifetime` seconds.
//
// Each live particle is a pooled child object with a flat quad that turns to
// face the drawing camera (a billboard) in the late update. Without a
// drawing camera (the headless game) the particles are still simulated and
// counted, so tests can follow them, but no quad is turned. The random
// stream is seeded per effect, so runs repeat exactly.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Reflector;

class ParticleBurst : public Component {
 public:
  float rate = 40;          // particles a second while active
  float lifetime = 0.4f;    // s
  float speed = 6;          // m/s
  float spread = 12;        // degrees off the axis
  float buoyancy = 1.5f;    // m/s² upwards
  float startSize = 0.35f;  // m
  float endSize = 0.1f;     // m
  Color startColor{1.f, 0.85f, 0.3f, 0.95f};
  Color endColor{0.9f, 0.2f, 0.05f, 0.f};
  int maxParticles = 48;
  uint32_t seed = 1;

  int liveCount() const;
  int emittedCount() const { return emitted_; }
  // Emits n particles at once (a burst), whether or not the effect is emitting.
  void Emit(int n);
  void Clear();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void lateUpdate() override;
  static void reflect(Reflector<ParticleBurst>& r);

 private:
  struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float age = -1;  // below 0: free
    Ref<GameObject> quad;
  };
  void spawnOne();
  float random01();
  std::vector<Particle> pool_;
  float carry_ = 0;
  int emitted_ = 0;
  uint32_t state_ = 1;
};

}  // namespace engine
