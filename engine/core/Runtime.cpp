/*
 * Owns the scenes and drives the components in them from awake to onDestroy. Each frame advances
 * the clock, then runs fixed steps, starts, updates, timed calls, waiting routines, late updates
 * and rendering. Changes to the object tree only mark the order as dirty, and rebuildOrder
 * refreshes the flat phase lists before the next phase reads them. As those lists hold raw
 * pointers, destroy only queues a handle, and the queue is worked off at the end of the frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ObjectAccess.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TimedCalls.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;

// A function-local static, so hooks can be added from static initialisers in other source files
// whatever their order.
std::vector<std::function<void()>>& resetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// Takes the place of a component that stopped being due during a phase.
class StandIn final : public Component {
 public:
  void fixedUpdate() override {}
  void update() override {}
  void lateUpdate() override {}
};
// One shared instance serves all the vacated entries; its callbacks are empty, so runPhase can
// call it without a test.
StandIn& standIn() {
  static StandIn s;
  return s;
}
}  // namespace

void ResetHooks::add(std::function<void()> fn) { resetHooks().push_back(std::move(fn)); }
void ResetHooks::runAll() {
  for (auto& h : resetHooks()) h();
}

// The component may be null, as when a routine's owner is already gone; the line then names only
// the callback.
void reportException(const Component* c, std::string_view callback, std::string_view what) {
  std::string where;
  if (c) where = " (" + c->typeName() + "." + std::string(callback) + " on '" + c->gameObject().path() + "')";
  else where = " (" + std::string(callback) + ")";
  Log::error("Exception: " + std::string(what) + where);
}

Runtime::Runtime()
    : timed_(std::make_unique<TimedCalls>()), routines_(std::make_unique<RoutineScheduler>()), previous_(g_current) {
  // Set before the hooks run, so they can already call current().
  g_current = this;
  ResetHooks::runAll();
}

Runtime::~Runtime() {
  // Tear everything down with callbacks while the runtime is still current.
  Runtime* saved = g_current;
  g_current = this;
  while (!scenes_.empty()) unloadScene(*scenes_.back());
  // These outlive the scenes because tearDown cancels each component's routines and timed calls
  // through them.
  routines_.reset();
  timed_.reset();
  // Owned systems go last, newest first.
  for (size_t i = ownedOrder_.size(); i-- > 0;) {
    System* s = ownedOrder_[i];
    // Unregistered before it is freed, so the systems_ loops cannot reach a dead system.
    removeSystem(s);
    owned_.erase(std::type_index(typeid(*s)));
  }
  owned_.clear();
  // If this runtime was the current one, the one before it takes over again; otherwise the current
  // one is left in place.
  g_current = previous_ != nullptr && saved == this ? previous_ : (saved == this ? nullptr : saved);
  ResetHooks::runAll();
}

Runtime& Runtime::current() {
  if (!g_current) throw std::logic_error("no engine runtime exists");
  return *g_current;
}
bool Runtime::exists() { return g_current != nullptr; }

// ---- scenes -------------------------------------------------------------

Scene& Runtime::createScene(std::string name, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name = std::move(name);
  s->buildIndex = buildIndex;
  Scene& ref = *s;
  scenes_.push_back(std::move(s));
  // A new scene becomes active only when no ordinary scene is; one created beside an active scene
  // leaves active_ alone.
  if (!active_ || active_->keepScene_) active_ = &ref;
  markStructureDirty();
  return ref;
}

Scene* Runtime::findScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name == name) return s.get();
  return nullptr;
}

Scene& Runtime::keepScene() {
  for (auto& s : scenes_)
    if (s->keepScene_) return *s;
  auto s = std::make_unique<Scene>();
  s->name = "DontDestroyOnLoad";
  s->keepScene_ = true;
  // Placed at the front, so its objects come first in the update order and the destructor, which
  // unloads from the back, reaches it last.
  scenes_.insert(scenes_.begin(), std::move(s));
  markStructureDirty();
  return *scenes_.front();
}

void Runtime::unloadScene(Scene& s) {
  ++structureGeneration_;
  for (size_t i = s.roots_.size(); i-- > 0;) {
    // Callbacks in tearDown may remove roots, so the index is checked again on each step. The
    // roots are freed only after all were torn down, which lets handlers still reach their
    // neighbours.
    if (i < s.roots_.size()) tearDown(*s.roots_[i]);
  }
  s.roots_.clear();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &s; });
  if (active_ == &s) active_ = nullptr;
  if (it != scenes_.end()) scenes_.erase(it);
  if (!active_) {
    for (auto& sc : scenes_)
      if (!sc->keepScene_) {
        active_ = sc.get();
        break;
      }
  }
  markStructureDirty();
}

void Runtime::unloadAllButKept() {
  // Collected first, because unloadScene erases from scenes_ and would upset a loop over it.
  std::vector<Scene*> doomed;
  for (auto& s : scenes_)
    if (!s->keepScene_) doomed.push_back(s.get());
  for (Scene* s : doomed) unloadScene(*s);
}

// ---- objects ------------------------------------------------------------

std::unique_ptr<GameObject> Runtime::createDetached(std::string name) {
  std::unique_ptr<GameObject> go(new GameObject());
  go->name = std::move(name);
  return go;
}

GameObject* Runtime::createObject(std::string name, Transform* parent) {
  return adopt(createDetached(std::move(name)), parent);
}

GameObject* Runtime::adopt(std::unique_ptr<GameObject> obj, Transform* parent, Scene* scene) {
  if (!obj) return nullptr;
  if (!parent && !scene) {
    scene = active_;
    if (!scene) scene = &createScene("Untitled");
  }
  GameObject* raw = obj.get();
  ObjectAccess::place(std::move(obj), parent ? &parent->gameObject() : nullptr, scene);
  raw->transform().setHasChanged(true);
  markStructureDirty();
  // Comes after placement, so awake and onEnable already see the parent and scene. A root counts
  // as having an active parent.
  refreshHierarchy(*raw, parent ? parent->gameObject().activeInHierarchy() : true);
  return raw;
}

void Runtime::adoptRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene) {
  // Two passes: every root is in the scene before the first awake runs, and handles are kept in
  // between because pointers could go stale.
  std::vector<Handle> placed;
  for (auto& r : roots) {
    if (!r) continue;
    placed.push_back(r->handle());
    ObjectAccess::place(std::move(r), nullptr, &scene);
  }
  markStructureDirty();
  for (Handle h : placed) {
    auto* go = static_cast<GameObject*>(Object::resolve(h));
    if (go && go->scene_) refreshHierarchy(*go, true);  // an earlier awake may have destroyed it
  }
}

// Moves the whole tree that contains the object, not just the object. Active states are not
// refreshed, so no awake or enable callbacks run.
void Runtime::keepAcrossLoads(GameObject* obj) {
  if (!obj) return;
  GameObject* root = obj;
  while (root->parent_) root = root->parent_;
  if (root->scene_ && root->scene_->keepScene_) return;
  Scene& keep = keepScene();
  if (!root->scene_) return;
  auto owned = ObjectAccess::take(*root);
  ObjectAccess::place(std::move(owned), nullptr, &keep);
  markStructureDirty();
}

void Runtime::destroy(GameObject* obj, float delay) {
  if (!obj) return;
  if (delay > 0) {
    Handle h = obj->handle();
    // The delay counts game time: at time 10 with a delay of 2 the call is due at 12, and time
    // scale 0 holds it back. If the object is gone by then, the handle resolves to null and the
    // call does nothing.
    timed_->addFunction([this, h] { destroy(static_cast<GameObject*>(Object::resolve(h))); }, clock_.time + delay);
    return;
  }
  // Keeps an object from being queued twice, and also from being queued while tearDown is working
  // on it.
  if (obj->destroying_) return;
  obj->destroying_ = true;
  destroyQueue_.push_back(obj->handle());
}

void Runtime::destroy(Component* c, float delay) {
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::error("Destroying the transform of '" + c->gameObject().path() +
               "' is not allowed; destroy the object instead");
    return;
  }
  if (delay > 0) {
    Handle h = c->handle();
    timed_->addFunction([this, h] { destroy(static_cast<Component*>(Object::resolve(h))); }, clock_.time + delay);
    return;
  }
  if (c->destroying_) return;
  c->destroying_ = true;
  destroyQueue_.push_back(c->handle());
}

void Runtime::destroyImmediate(GameObject* obj) {
  if (!obj) return;
  // Within a frame the phase lists may be in use, and freeing now would leave dangling pointers in
  // them, so the request is queued instead.
  if (inFrame_) {
    destroy(obj);
    return;
  }
  destroyNow(*obj);
}

void Runtime::processDestroyQueue() {
  // Destroying can queue more (onDestroy handlers); run until quiet.
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    // Swapped out so that handlers can append to destroyQueue_ while this batch is walked.
    // Whatever is left after 16 rounds stays queued for the next call.
    std::vector<Handle> queue;
    queue.swap(destroyQueue_);
    for (Handle h : queue) {
      // An earlier entry may have freed this one, such as a parent queued before its child; it
      // then resolves to null and both casts fail.
      Object* o = Object::resolve(h);
      if (auto* go = dynamic_cast<GameObject*>(o)) destroyNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o)) destroyComponentNow(*c);
    }
  }
}

// Runs the farewell callbacks for a whole subtree, parents before children, but frees nothing; the
// caller does that. All components of an object get onDisable before any gets onDestroy. Loops go
// by index because callbacks may add components or children.
void Runtime::tearDown(GameObject& go) {
  go.destroying_ = true;
  for (System* s : systems_) s->objectDestroying(go);
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    c->destroying_ = true;
    if (c->live_) {
      // Cleared before the callback: with destroying_ set too, switching enabled inside onDisable
      // finds no change in componentEnabledChanged and fires nothing further.
      c->live_ = false;
      c->refreshPhaseMask();
      callSafely(*c, "onDisable", [&] { c->onDisable(); });
    }
  }
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    // A component whose object was never active had no awake, so it gets no onDestroy either.
    if (c->awoken_) callSafely(*c, "onDestroy", [&] { c->onDestroy(); });
    for (System* s : systems_) s->componentDestroying(*c);
    if (routines_) routines_->stopAll(*c);
    if (timed_) timed_->cancelAll(*c);
  }
  for (size_t i = 0; i < go.children_.size(); ++i) tearDown(*go.children_[i]);
}

void Runtime::destroyNow(GameObject& go) {
  // A detached object is in no scene list, so there is nothing to take it from; it stays with
  // whoever holds its pointer.
  if (!go.scene_) return;
  tearDown(go);
  auto owned = ObjectAccess::take(go);
  markStructureDirty();
  owned.reset();
}

void Runtime::destroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  if (c.live_) {
    c.live_ = false;
    c.refreshPhaseMask();
    callSafely(c, "onDisable", [&] { c.onDisable(); });
  }
  if (c.awoken_) callSafely(c, "onDestroy", [&] { c.onDestroy(); });
  for (System* s : systems_) s->componentDestroying(c);
  routines_->stopAll(c);
  timed_->cancelAll(c);
  auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](const auto& p) { return p.get() == &c; });
  // This frees the component, so c must not be used after it.
  if (it != go.components_.end()) go.components_.erase(it);
  markStructureDirty();
}

void Runtime::forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  std::function<void(GameObject&)> walk = [&](GameObject& go) {
    // An inactive object cuts off its whole subtree, as its descendants cannot be active in the
    // hierarchy.
    if (!includeInactive && !go.activeInHierarchy_) return;
    fn(go);
    for (size_t i = 0; i < go.children_.size(); ++i) walk(*go.children_[i]);
  };
  for (auto& s : scenes_)
    for (size_t i = 0; i < s->roots_.size(); ++i) walk(*s->roots_[i]);
}

GameObject* Runtime::find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& s : scenes_)
      for (auto& r : s->roots_)
        if (r->name == rootName) {
          // For "House/Door/Knob" the root is "House" and findChild gets "Door/Knob"; "/House" is
          // just the root. If this root has no active match, the search goes on with other roots
          // of the same name.
          GameObject* hit = slash == std::string_view::npos ? r.get() : r->findChild(path.substr(slash + 1));
          if (hit && hit->activeInHierarchy_) return hit;
        }
    return nullptr;
  }
  GameObject* found = nullptr;
  forEachObject(
      [&](GameObject& go) {
        // forEachObject cannot be stopped early, so the test on found keeps the first match in
        // tree order.
        if (!found && go.name == nameOrPath) found = &go;
      },
      false);
  return found;
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  forEachObject(
      [&](GameObject& go) {
        if (!found && go.tag == tag) found = &go;
      },
      false);
  return found;
}

std::vector<GameObject*> Runtime::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  forEachObject(
      [&](GameObject& go) {
        if (go.tag == tag) out.push_back(&go);
      },
      false);
  return out;
}

// ---- lifecycle ----------------------------------------------------------

void Runtime::componentEnabledChanged(Component& c) {
  const bool shouldLive = c.enabled_ && c.awoken_ && !c.destroying_ && c.gameObject_->activeInHierarchy_;
  if (shouldLive == c.live_) return;
  // Updated before the callbacks, so a nested call from inside one compares against the new state.
  c.live_ = shouldLive;
  c.refreshPhaseMask();
  // A component switched off and on again before its start is queued twice; runStarts drops the
  // duplicate.
  if (shouldLive && !c.started_) startQueue_.push_back(c.handle());
  if (shouldLive) callSafely(c, "onEnable", [&] { c.onEnable(); });
  else callSafely(c, "onDisable", [&] { c.onDisable(); });
}

// Passes a change of active state down the tree and stops where nothing changes. Components are
// handled one at a time: the first gets awake and onEnable before the second gets awake, and
// children follow after all of them.
void Runtime::refreshHierarchy(GameObject& go, bool parentActive) {
  const bool now = parentActive && go.activeSelf_ && go.scene_ != nullptr;
  if (now == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = now;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (now && !c->awoken_) {
      c->awoken_ = true;
      callSafely(*c, "awake", [&] { c->awake(); });
    }
    if (go.activeInHierarchy_ != now) return;  // a callback switched us back; that call finished the job
    componentEnabledChanged(*c);
    // Routines stop when the object goes inactive; disabling just the component leaves them
    // running.
    if (!now) routines_->stopAll(*c);
  }
  for (size_t i = 0; i < go.children_.size(); ++i) refreshHierarchy(*go.children_[i], go.activeInHierarchy_);
}

// ---- the frame ----------------------------------------------------------

void Runtime::collectOrder(GameObject& go) {
  for (auto& c : go.components_) order_.push_back(c.get());
  for (auto& ch : go.children_) collectOrder(*ch);
}

// Flattens the tree into update order: scenes in list order, then depth first, an object's
// components before its children. Bit p of the phase mask puts a component in list p, so a mask of
// 6 means update and lateUpdate but not fixedUpdate.
void Runtime::rebuildOrder() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  order_.clear();
  for (auto& list : phaseLists_) list.clear();
  for (auto& s : scenes_)
    for (auto& r : s->roots_) collectOrder(*r);
  for (size_t i = 0; i < order_.size(); ++i) {
    Component* c = order_[i];
    c->orderIndex_ = static_cast<uint32_t>(i);
    for (int p = 0; p < 3; ++p) {
      if (c->phaseMask_ & (1u << p)) {
        // Remembers the position so that phaseMaskChanged can find the entry without a search.
        c->slot_[p] = static_cast<uint32_t>(phaseLists_[p].size());
        phaseLists_[p].push_back(c);
      } else {
        c->slot_[p] = Component::kNoSlot;
      }
    }
  }
}

void Runtime::phaseMaskChanged(Component& c, uint8_t lost, uint8_t gained) {
  for (int p = 0; p < 3; ++p) {
    if (!(lost & (1u << p)) || c.slot_[p] == Component::kNoSlot) continue;
    auto& list = phaseLists_[p];
    // Overwritten rather than erased, because runPhase may be walking this list and its length and
    // positions must hold.
    if (c.slot_[p] < list.size() && list[c.slot_[p]] == &c) list[c.slot_[p]] = &standIn();
    c.slot_[p] = Component::kNoSlot;
  }
  structureDirty_ = true;  // joins, or the list is compacted, at the next phase (no object changed)
}

template <void (Component::*cb)()>
void Runtime::runPhase(int phase, const char* name) {
  // Structure changes made during a phase wait for the next one: the lists
  // are only rebuilt between phases, and objects are only freed at the end
  // of the frame, so every pointer here stays valid.
  rebuildOrder();
  Component* const* list = phaseLists_[phase].data();
  const size_t n = phaseLists_[phase].size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    try {
      (c->*cb)();
    } catch (const std::exception& e) {
      reportException(c, name, e.what());
    } catch (...) {
      reportException(c, name, "unknown exception");
    }
  }
}

void Runtime::runStarts() {
  if (startQueue_.empty()) return;
  // The sort below needs current orderIndex_ values, also for components added since the last
  // phase.
  rebuildOrder();
  std::vector<Component*> due;
  for (Handle h : startQueue_)
    if (auto* c = static_cast<Component*>(Object::resolve(h)); c && c->live_ && !c->started_) due.push_back(c);
  // Emptied before any start runs, so components enabled by one are queued for the next frame.
  startQueue_.clear();
  std::sort(due.begin(), due.end(), [](Component* a, Component* b) { return a->orderIndex_ < b->orderIndex_; });
  // Equal pointers share an order index, so the sort has put duplicates side by side.
  due.erase(std::unique(due.begin(), due.end()), due.end());
  for (Component* c : due) {
    if (!c->live_ || c->started_) continue;  // an earlier start may have switched it off
    // Set before the callback, so a start that toggles its own component does not queue it again.
    c->started_ = true;
    c->refreshPhaseMask();
    callSafely(*c, "start", [&] { c->start(); });
  }
}

void Runtime::frame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  inFrame_ = true;
  Clock& k = clock_;
  ++k.frameCount;
  k.realtime += realDelta;
  // After a long stall game time advances by the maximum at most, while realtime takes the full
  // span. With a maximum of 0.1, a stall of 2 seconds adds 0.1 here.
  k.unscaledDeltaTime = static_cast<float>(std::min<double>(realDelta, k.maximumDeltaTime));
  k.unscaledTime += k.unscaledDeltaTime;
  k.deltaTime = k.unscaledDeltaTime * k.timeScale;
  k.time += k.deltaTime;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->input();

  k.accumulator += k.deltaTime;
  const double step = k.fixedDeltaTime;
  // From an empty accumulator, a delta of 0.05 with a step of 0.02 runs two steps and carries 0.01
  // over. The small tolerance keeps rounding from delaying a step that is due, and a step of zero
  // skips the loop.
  while (k.accumulator + 1e-9 >= step && step > 0) {
    k.accumulator -= step;
    k.fixedTime += step;
    k.inFixed = true;
    runPhase<&Component::fixedUpdate>(0, "fixedUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(static_cast<float>(step));
    k.inFixed = false;
  }

  runStarts();
  runPhase<&Component::update>(1, "update");
  timed_->runDue(k.time);
  // After update and the timed calls, so a condition they fulfil can release a waiting routine in
  // this same frame.
  routines_->runWaiting();
  runPhase<&Component::lateUpdate>(2, "lateUpdate");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
  routines_->runEndOfFrame();
  processDestroyQueue();
  inFrame_ = false;
  // Loads wait until no phase is running, when destroyImmediate frees at once; the second pass
  // over the queue handles what they queued.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->applyLoads();
  processDestroyQueue();
}

void Runtime::runFrames(int count, double frameSeconds) {
  for (int i = 0; i < count; ++i) frame(frameSeconds);
}

void Runtime::runFor(double gameSeconds, double frameSeconds) {
  // Game time may stand still (time scale 0); then this gives up after a
  // hundred times the frames the span would take at full speed.
  const double end = clock_.time + gameSeconds - 1e-9;
  // For 2 game seconds in frames of 0.5 the limit is 4 * 100 + 100 = 500 frames. The lower bound
  // on frameSeconds avoids a division by zero.
  const long limit = static_cast<long>(gameSeconds / std::max(frameSeconds, 1e-6)) * 100 + 100;
  for (long n = 0; clock_.time < end && n < limit; ++n) frame(frameSeconds);
}

void Runtime::addSystem(System* s) {
  // Adding a system twice has no effect; systems are called in the order they were added.
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Runtime::removeSystem(System* s) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void Runtime::applicationPause(bool paused) {
  // Systems hear of the change before the components, and inactive objects are passed over.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->applicationPause(paused);
  forEachObject(
      [&](GameObject& go) {
        forEachLiveComponent(go, "onApplicationPause", [&](Component& c) { c.onApplicationPause(paused); });
      },
      false);
}

void Runtime::applicationFocus(bool focused) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->applicationFocus(focused);
  forEachObject(
      [&](GameObject& go) {
        forEachLiveComponent(go, "onApplicationFocus", [&](Component& c) { c.onApplicationFocus(focused); });
      },
      false);
}

void Runtime::quit() {
  // Only records the request and tells the systems; scenes stay loaded until they are unloaded or
  // the runtime is destroyed.
  quitRequested_ = true;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->applicationQuit();
}

}  // namespace engine
