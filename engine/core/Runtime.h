#pragma once
// The running game: its scenes, the frame loop and the schedulers.
//
// One frame, in this order:
//   input (systems) -> fixed steps (each: fixedUpdate on all, then every
//   system's fixedStep: physics and its trigger and contact messages) ->
//   start for newcomers -> update -> timed calls that are due -> waiting
//   routines -> lateUpdate -> render (systems) -> end-of-frame routines ->
//   destruction of destroyed objects -> scene loads that were asked for.
// Within a phase objects run in scene order (depth first as listed), and an
// object's components in the order of its component list. A component gets
// fixedUpdate only once it has started.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class TimedCalls;
class RoutineScheduler;

// Subsystems that take part in the frame (physics, input, rendering, scene loading).
class System {
 public:
  virtual ~System() = default;
  virtual void input() {}
  virtual void fixedStep(float dt) {}
  virtual void render() {}
  virtual void applyLoads() {}  // last phase of the frame
  virtual void applicationPause(bool paused) {}
  virtual void applicationFocus(bool focused) {}
  virtual void applicationQuit() {}
  virtual void objectDestroying(GameObject& go) {}  // just before its components are torn down
  virtual void componentDestroying(Component& c) {}
};

// One frame at 60 frames a second, the frame runFrames() and runFor() step by
// unless told otherwise.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool exists();

  Clock& clock() { return clock_; }

  // Scenes.
  Scene& createScene(std::string name, int buildIndex = -1);
  Scene* activeScene() const { return active_; }
  void setActiveScene(Scene* s) { active_ = s; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* findScene(std::string_view name) const;
  // Tears a scene down now (its components get onDisable and onDestroy).
  void unloadScene(Scene& s);
  // Unloads every scene except the one holding keep-across-loads objects.
  void unloadAllButKept();

  // Objects.
  GameObject* createObject(std::string name, Transform* parent = nullptr);
  // An object outside every scene: it stays asleep until placed with adopt().
  static std::unique_ptr<GameObject> createDetached(std::string name);
  // Places a detached object under a parent, or as a root of a scene (the
  // active one when none is given); it wakes if it ends up active.
  GameObject* adopt(std::unique_ptr<GameObject> obj, Transform* parent, Scene* scene = nullptr);
  // Places several roots in a scene first and only then wakes them, so that
  // every object of a loaded file exists before the first awake runs.
  void adoptRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene);
  void destroy(GameObject* obj, float delaySeconds = 0);
  void destroy(Component* c, float delaySeconds = 0);
  // Immediate outside the frame loop; deferred to the end of the frame inside it.
  void destroyImmediate(GameObject* obj);
  void keepAcrossLoads(GameObject* obj);

  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // Depth-first walk of every scene's objects in scene order.
  void forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

  // The frame.
  void frame(double realDeltaSeconds);
  void runFrames(int count, double frameSeconds = kFrameSeconds);
  // Frames until this much game time has passed (bounded while time stands still).
  void runFor(double gameSeconds, double frameSeconds = kFrameSeconds);
  bool inFrame() const { return inFrame_; }

  void addSystem(System* s);
  void removeSystem(System* s);
  // A system this runtime owns, made on first use (physics world, scene
  // manager, input). Owned systems outlive every scene of the runtime.
  template <class T>
  T& system() {
    const std::type_index key(typeid(T));
    if (auto it = owned_.find(key); it != owned_.end()) return *static_cast<T*>(it->second.get());
    auto p = std::make_unique<T>();
    T& ref = *p;
    ownedOrder_.push_back(p.get());
    owned_.emplace(key, std::move(p));
    addSystem(&ref);
    return ref;
  }
  template <class T>
  T* findSystem() const {
    auto it = owned_.find(std::type_index(typeid(T)));
    return it == owned_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Application events, passed to systems and every live component.
  void applicationPause(bool paused);
  void applicationFocus(bool focused);
  void quit();
  bool quitRequested() const { return quitRequested_; }

  TimedCalls& timedCalls() { return *timed_; }
  RoutineScheduler& routines() { return *routines_; }

  void markStructureDirty() {
    structureDirty_ = true;
    ++structureGeneration_;
  }
  // Lifecycle glue used by objects and components.
  void refreshHierarchy(GameObject& go, bool parentActive);
  void componentEnabledChanged(Component& c);
  void phaseMaskChanged(Component& c, uint8_t lost, uint8_t gained);

 private:
  void rebuildOrder();
  void collectOrder(GameObject& go);
  template <void (Component::*cb)()>
  void runPhase(int phase, const char* name);
  void runStarts();
  void processDestroyQueue();
  void destroyNow(GameObject& go);
  void destroyComponentNow(Component& c);
  void tearDown(GameObject& go);
  void detach(GameObject& go, std::unique_ptr<GameObject>& holder);
  Scene& keepScene();
  std::unique_ptr<GameObject> take(GameObject& go);

  Clock clock_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::vector<System*> systems_;
  std::vector<Component*> order_;  // every component in scene order
  // Per phase, the components due for that call. A component that stops
  // being due in the middle of a phase has its place taken by a stand-in that
  // does nothing, so the loops need no checks; one that becomes due joins at
  // the next rebuild.
  std::vector<Component*> phaseLists_[3];
  std::vector<Handle> startQueue_;  // woke up and have not started yet
  bool structureDirty_ = true;
  // Goes up with every change of which objects and components there are and
  // in what order: the type searches below keep what they found, active or
  // not, until it does, and pick the active ones when asked.
  uint64_t structureGeneration_ = 0;
  struct TypeSearch {
    uint64_t generation = 0;
    std::vector<std::pair<void*, const GameObject*>> found;  // each a T* and its object, in scene order
  };
  mutable std::unordered_map<std::type_index, TypeSearch> typeSearches_;
  template <class T>
  const std::vector<std::pair<void*, const GameObject*>>& searchType() const;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  std::vector<Handle> destroyQueue_;
  std::unique_ptr<TimedCalls> timed_;
  std::unique_ptr<RoutineScheduler> routines_;
  Runtime* previous_ = nullptr;
  std::unordered_map<std::type_index, std::unique_ptr<System>> owned_;
  std::vector<System*> ownedOrder_;
};

// Calls a component callback, catching whatever it throws: the error is
// logged with the component and callback names and the frame goes on.
void reportException(const Component* c, std::string_view callback, std::string_view what);
template <class F>
void callSafely(Component& c, std::string_view callback, F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    reportException(&c, callback, e.what());
  } catch (...) {
    reportException(&c, callback, "unknown exception");
  }
}

// Calls fn on every live component of one object (trigger and contact
// messages, application events), each call guarded.
template <class F>
void forEachLiveComponent(GameObject& go, std::string_view callback, F&& fn) {
  const auto& comps = go.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->isActiveAndEnabled()) callSafely(*c, callback, [&] { fn(*c); });
  }
}

// Resets game statics (static instances, shared flags) whenever a Runtime is
// made or torn down, so each test and each run starts clean.
class ResetHooks {
 public:
  static void add(std::function<void()> fn);
  static void runAll();
};
#define ENGINE_RESET_CONCAT2(a, b) a##b
#define ENGINE_RESET_CONCAT(a, b) ENGINE_RESET_CONCAT2(a, b)
#define ENGINE_RESET_STATIC(expr)                                             \
  static const bool ENGINE_RESET_CONCAT(engineResetHook_, __COUNTER__) = [] { \
    ::engine::ResetHooks::add([] { expr; });                                  \
    return true;                                                              \
  }()

// Shorthands for the current runtime.
inline GameObject* find(std::string_view nameOrPath) { return Runtime::current().find(nameOrPath); }
inline void destroy(GameObject* obj, float delay = 0) { Runtime::current().destroy(obj, delay); }
inline void destroy(Component* c, float delay = 0) { Runtime::current().destroy(c, delay); }

template <class T>
const std::vector<std::pair<void*, const GameObject*>>& Runtime::searchType() const {
  TypeSearch& s = typeSearches_[std::type_index(typeid(T))];
  if (s.generation == structureGeneration_ + 1) return s.found;
  s.found.clear();
  forEachObject(
      [&](GameObject& go) {
        for (auto& c : go.components())
          if (T* t = dynamic_cast<T*>(c.get())) s.found.emplace_back(t, &go);
      },
      true);
  s.generation = structureGeneration_ + 1;  // 0 is never current
  return s.found;
}

template <class T>
T* Runtime::findObjectOfType(bool includeInactive) const {
  for (const auto& [t, go] : searchType<T>())
    if (includeInactive || go->activeInHierarchy()) return static_cast<T*>(t);
  return nullptr;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& [t, go] : searchType<T>())
    if (includeInactive || go->activeInHierarchy()) out.push_back(static_cast<T*>(t));
  return out;
}

}  // namespace engine
