/*
 * Runs small timed animations as items in a list. The Tween calls build an item and hand back its
 * id, and a TweenHandle looks that id up on each call, so a handle whose tween has ended does
 * nothing. Once a frame input() moves the items on, applies the eased value and removes an item
 * after its last pass. Callbacks may start or kill tweens meanwhile, so an item is looked up again
 * by id after one has run.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
TweenSystem* tweens() { return Runtime::exists() ? Runtime::current().findSystem<TweenSystem>() : nullptr; }
TweenSystem::Item* item(uint64_t id) {
  TweenSystem* s = tweens();
  return s ? s->find(id) : nullptr;
}
// 0 stands for "started between frames": input() skips an item only in the frame whose number it
// carries, so such a tween moves on at the next input().
uint64_t startFrame() { return Runtime::current().inFrame() ? Time::frameCount() : 0; }
}  // namespace

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (auto* it = item(id_)) it->onComplete = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
  if (auto* it = item(id_)) it->delay = std::max(0.f, seconds);
  return *this;
}
TweenHandle& TweenHandle::setLoops(int count, bool yoyo) {
  if (auto* it = item(id_)) {
    // Any negative count becomes -1, which is endless; 0 is raised to 1.
    it->loops = count < 0 ? -1 : std::max(1, count);
    it->yoyo = yoyo;
  }
  return *this;
}
TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
  if (auto* it = item(id_)) it->unscaled = unscaled;
  return *this;
}
void TweenHandle::kill(bool complete) {
  if (TweenSystem* s = tweens()) s->remove(id_, complete);
}
bool TweenHandle::active() const { return item(id_) != nullptr; }

static TweenHandle startMove(Transform& t, const glm::vec3& target, float seconds, Ease ease, int kind) {
  TweenSystem::Item it;
  it.kind = kind;
  it.owner = t.handle();
  it.hasOwner = true;
  // fromV is left alone here: input() reads it when the move first advances, after any delay.
  it.toV = target;
  it.seconds = seconds;
  it.ease = ease;
  it.startFrame = startFrame();
  return TweenHandle(Runtime::current().system<TweenSystem>().add(std::move(it)));
}

TweenHandle Tween::move(Transform& t, const glm::vec3& target, float seconds, Ease ease) {
  return startMove(t, target, seconds, ease, 1);
}
TweenHandle Tween::moveLocal(Transform& t, const glm::vec3& target, float seconds, Ease ease) {
  return startMove(t, target, seconds, ease, 2);
}

TweenHandle Tween::value(float from, float to, float seconds, Ease ease, std::function<void(float)> onUpdate,
                         const Object* owner) {
  TweenSystem::Item it;
  it.kind = 0;
  it.from = from;
  it.to = to;
  it.seconds = seconds;
  it.ease = ease;
  it.onUpdate = std::move(onUpdate);
  if (owner) {
    it.owner = owner->handle();
    it.hasOwner = true;
  }
  it.startFrame = startFrame();
  return TweenHandle(Runtime::current().system<TweenSystem>().add(std::move(it)));
}

void Tween::kill(const Object& target) {
  if (TweenSystem* s = tweens()) s->removeFor(target.handle());
}
void Tween::killAll() {
  if (TweenSystem* s = tweens()) s->clear();
}
size_t Tween::running() {
  TweenSystem* s = tweens();
  return s ? s->size() : 0;
}

uint64_t TweenSystem::add(Item item) {
  item.id = ++last_;
  items_.push_back(std::move(item));
  return last_;
}

TweenSystem::Item* TweenSystem::find(uint64_t id) {
  for (auto& it : items_)
    if (it.id == id) return &it;
  return nullptr;
}

void TweenSystem::remove(uint64_t id, bool complete) {
  auto pos = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.id == id; });
  if (pos == items_.end()) return;
  // Taken out of the list before anything is called, since the update or the completion may itself
  // add or remove tweens.
  Item it = std::move(*pos);
  items_.erase(pos);
  if (!complete) return;
  // The completion is skipped when the target is gone.
  if (apply(it, ease(it.ease, 1)) && it.onComplete) it.onComplete();
}

void TweenSystem::removeFor(Handle owner) {
  // hasOwner keeps ownerless value tweens out of the match. Completions of the removed tweens do
  // not run.
  std::erase_if(items_, [&](const Item& i) { return i.hasOwner && i.owner == owner; });
}

bool TweenSystem::apply(Item& it, float t) {
  Object* owner = it.hasOwner ? Object::resolve(it.owner) : nullptr;
  if (it.hasOwner && !owner) return false;
  if (it.kind == 0) {
    if (it.onUpdate) it.onUpdate(it.from + (it.to - it.from) * t);
    return true;
  }
  auto* tr = dynamic_cast<Transform*>(owner);
  if (!tr) return false;
  const glm::vec3 p = glm::mix(it.fromV, it.toV, t);
  if (it.kind == 1) tr->setPosition(p);
  else tr->setLocalPosition(p);
  return true;
}

void TweenSystem::input() {
  const uint64_t frame = Time::frameCount();
  // A list of ids stays valid while callbacks change items_; tweens they add wait for the next
  // call, and killed ones are no longer found.
  std::vector<uint64_t> ids;
  for (const auto& it : items_) ids.push_back(it.id);
  for (uint64_t id : ids) {
    Item* it = find(id);
    if (!it || it->startFrame == frame) continue;
    float dt = it->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (it->delay > 0) {
      it->delay -= dt;
      if (it->delay > 0) continue;
      // What is left of the frame after the delay is played: with 0.01 s of delay left and a 0.03
      // s frame, 0.02 s count.
      dt = -it->delay;
      it->delay = 0;
    }
    if (it->elapsed == 0 && it->kind != 0) {  // moves start from where the transform is now
      auto* tr = dynamic_cast<Transform*>(Object::resolve(it->owner));
      if (tr) it->fromV = it->kind == 1 ? tr->position() : tr->localPosition();
    }
    it->elapsed += dt;
    const bool passDone = it->seconds <= 0 || it->elapsed >= it->seconds;
    const float u = it->seconds > 0 ? std::min(1.f, it->elapsed / it->seconds) : 1.f;
    // passes counts finished passes, so the second, fourth and so on run backwards: u 0.25 is then
    // eased as 0.75.
    const bool backwards = it->yoyo && (it->passes % 2 == 1);
    Item copy = *it;  // the update may start or kill tweens
    if (!apply(copy, ease(copy.ease, backwards ? 1 - u : u))) {
      remove(id, false);
      continue;
    }
    it = find(id);
    if (!it || !passDone) continue;
    ++it->passes;
    if (it->loops >= 0 && it->passes >= it->loops) {
      // Removed before its completion runs, so the callback sees the tween as ended.
      auto done = std::move(it->onComplete);
      remove(id, false);
      if (done) done();
      continue;
    }
    // The overshoot goes into the next pass: a 0.5 s pass that reached 0.75 starts the next at
    // 0.25.
    it->elapsed = it->seconds > 0 ? it->elapsed - it->seconds : 0;
  }
}

}  // namespace engine
