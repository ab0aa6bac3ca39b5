#pragma once
// Small tweens in game time: move a transform or run a value from a to b over
// some seconds along an ease. They advance at the start of each frame (before
// physics and updates), so a tween started during a frame begins with the
// next one and one started between frames ends exactly `seconds` later. A
// tween whose transform (or owner) is destroyed dies with it.
//
//   Tween::move(door, {0, 0, 3}, 1.5f, Ease::OutBack).onComplete([] { ... });
//   Tween::value(0, 1, 0.3f, Ease::Linear, [&](float v) { img.setFillAmount(v); }, this);
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Runtime.h"

namespace engine {

class Transform;
class Object;

// A started tween; setters apply to it until it ends.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}
  TweenHandle& onComplete(std::function<void()> fn);
  TweenHandle& setDelay(float seconds);
  // Plays it `count` times in all (-1: for ever); yoyo runs every other pass backwards.
  TweenHandle& setLoops(int count, bool yoyo = false);
  TweenHandle& setUnscaled(bool unscaled = true);
  // Ends it where it stands, or at its end (running its completion) when asked.
  void kill(bool complete = false);
  bool active() const;
  uint64_t id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

class Tween {
 public:
  static TweenHandle move(Transform& t, const glm::vec3& target, float seconds, Ease ease = Ease::OutQuad);
  static TweenHandle moveLocal(Transform& t, const glm::vec3& target, float seconds, Ease ease = Ease::OutQuad);
  static TweenHandle value(float from, float to, float seconds, Ease ease, std::function<void(float)> onUpdate,
                           const Object* owner = nullptr);
  // Kills every tween on this transform or owner.
  static void kill(const Object& target);
  static void killAll();
  static size_t running();
};

class TweenSystem final : public System {
 public:
  struct Item {
    uint64_t id = 0;
    Handle owner;
    bool hasOwner = false;
    float from = 0, to = 1;
    glm::vec3 fromV{0.f}, toV{0.f};
    int kind = 0;  // 0 value, 1 world position, 2 local position
    float seconds = 0, elapsed = 0, delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int passes = 0;
    bool yoyo = false;
    bool unscaled = false;
    uint64_t startFrame = 0;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
  };
  void input() override;
  uint64_t add(Item item);
  Item* find(uint64_t id);
  void remove(uint64_t id, bool complete);
  void removeFor(Handle owner);
  void clear() { items_.clear(); }
  size_t size() const { return items_.size(); }

 private:
  bool apply(Item& it, float t);  // false when its target is gone
  std::vector<Item> items_;
  uint64_t last_ = 0;
};

}  // namespace engine
