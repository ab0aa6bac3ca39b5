/*
 * Turns requests to load or unload scenes by name into changes of the current Runtime. Load
 * requests are checked against the build list and queued in pending_; applyLoads later drains that
 * queue in order, reads each document and hands it to activate, which builds the objects and
 * places them in a new scene. Asynchronous requests go round the queue several times, carrying
 * their progress in an AsyncOperation shared with the caller. loadSceneNow takes the same read and
 * activate steps without the queue.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"

namespace engine {

struct AsyncOperation::Built {
  BuiltTree tree;
};

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::get() { return Runtime::current().system<SceneManager>(); }

void SceneManager::setBuildList(std::vector<std::string> names) {
  buildList_ = std::move(names);
  buildListLoaded_ = true;
}

const std::vector<std::string>& SceneManager::buildList() {
  if (!buildListLoaded_) {
    // Set before the read, so a missing or malformed file is reported once and the list then stays
    // empty until setBuildList replaces it.
    buildListLoaded_ = true;
    std::string err;
    auto doc = Assets::readJson(Assets::path("build_list.json"), err);
    if (!doc) {
      Log::error("Build list: " + err);
    } else if (!doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
      Log::error("Build list: " + Assets::path("build_list.json") + ": expected {\"scenes\": [names]}");
    } else {
      // An empty string is kept and holds its position, while an entry that isn't a string takes
      // none: ["A", "", 5, "B"] gives B index 2.
      for (auto& s : (*doc)["scenes"])
        if (s.is_string()) buildList_.push_back(s.get<std::string>());
    }
  }
  return buildList_;
}

int SceneManager::buildIndexOf(std::string_view name) {
  const auto& list = buildList();
  // For a name listed twice, the first position is returned.
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::string SceneManager::sceneNameAt(int index) {
  const auto& list = buildList();
  // An empty result means either an index out of range or an unused position; nameAtOrLog tells
  // the two apart in its message.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : std::string();
}

void SceneManager::provideScene(std::string name, nlohmann::json doc) {
  // An asynchronous load that has already read its document holds its own pointer to it, so
  // replacing the entry here doesn't change what that load builds.
  auto shared = std::make_shared<const nlohmann::json>(std::move(doc));
  for (auto& p : provided_)
    if (p.first == name) {
      p.second = shared;
      return;
    }
  provided_.emplace_back(std::move(name), shared);
}

std::string SceneManager::nameAtOrLog(int buildIndex) {
  const std::string name = sceneNameAt(buildIndex);
  if (name.empty())
    Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: " +
               (buildIndex >= 0 && buildIndex < static_cast<int>(buildList().size())
                    ? std::string("that position of the build list is unused")
                    : "the build list has " + std::to_string(buildList().size()) + " positions"));
  return name;
}

bool SceneManager::known(std::string_view name) {
  // Unused positions are stored as empty names, so an empty name could be found on the list; it is
  // refused first.
  if (!name.empty() && buildIndexOf(name) >= 0) return true;
  Log::error("Scene '" + std::string(name) +
             "' couldn't be loaded because it is not on the build list (or the name is misspelled)");
  return false;
}

bool SceneManager::loadScene(std::string_view name, LoadMode mode) {
  if (!known(name)) return false;
  // True means only that the name was accepted. Errors in the file itself come out later, in the
  // log, when applyLoads reads it.
  pending_.push_back({std::string(name), mode, false, nullptr});
  return true;
}

bool SceneManager::loadScene(int buildIndex, LoadMode mode) {
  const std::string name = nameAtOrLog(buildIndex);
  return !name.empty() && loadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name, LoadMode mode) {
  if (!known(name)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = std::string(name);
  op->mode_ = mode;
  pending_.push_back({std::string(name), mode, false, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex, LoadMode mode) {
  const std::string name = nameAtOrLog(buildIndex);
  return name.empty() ? nullptr : loadSceneAsync(name, mode);
}

void SceneManager::unloadScene(std::string_view name) {
  // The name isn't checked here; applyLoads passes over one that matches no scene. The mode is a
  // filler, since the unload branch doesn't read it.
  pending_.push_back({std::string(name), LoadMode::Additive, true, nullptr});
}

std::shared_ptr<const nlohmann::json> SceneManager::readScene(const std::string& name, std::string& error) {
  // Provided content wins over a file of the same name, which is then not opened.
  for (auto& p : provided_)
    if (p.first == name) return p.second;
  auto doc = Assets::readJson(Assets::path("scenes/" + name + ".scene.json"), error);
  if (!doc) return nullptr;
  return std::make_shared<const nlohmann::json>(std::move(*doc));
}

Scene* SceneManager::activate(const std::string& name, LoadMode mode, const nlohmann::json& doc) {
  // Built before anything is unloaded, so a file with errors leaves the running scenes as they
  // were.
  BuiltTree tree = buildScene(doc, "scenes/" + name + ".scene.json");
  if (!tree.ok()) {
    for (auto& e : tree.errors) Log::error(e);
    Log::error("Scene '" + name + "' was not loaded because its file has errors");
    return nullptr;
  }
  Runtime& rt = Runtime::current();
  // Comes before createScene, so that the new scene isn't among those cleared.
  if (mode == LoadMode::Single) rt.unloadAllButKept();
  Scene& scene = rt.createScene(name, buildIndexOf(name));
  scene.path = Assets::path("scenes/" + name + ".scene.json");
  if (mode == LoadMode::Single) rt.setActiveScene(&scene);
  // Handles are noted before the roots are moved away. They are resolved again afterwards because
  // placing the roots wakes them, and one that no longer exists by then comes back null and is
  // skipped.
  std::vector<Handle> kept;
  for (GameObject* k : tree.keepAcrossLoads) kept.push_back(k->handle());
  rt.adoptRoots(std::move(tree.roots), scene);
  for (Handle h : kept)
    if (auto* go = static_cast<GameObject*>(Object::resolve(h))) rt.keepAcrossLoads(go);
  return &scene;
}

Scene* SceneManager::loadSceneNow(std::string_view name, LoadMode mode) {
  if (!known(name)) return nullptr;
  std::string err;
  auto doc = readScene(std::string(name), err);
  if (!doc) {
    Log::error(err);
    return nullptr;
  }
  return activate(std::string(name), mode, *doc);
}

Scene* SceneManager::activeScene() const { return Runtime::current().activeScene(); }

int SceneManager::activeBuildIndex() const {
  Scene* s = activeScene();
  return s ? s->buildIndex : -1;
}

void SceneManager::applyLoads() {
  if (pending_.empty()) return;
  std::vector<Request> work;
  // Emptying pending_ first lets awake handlers queue further loads without growing the vector
  // being walked; those wait for the next call.
  work.swap(pending_);
  std::vector<Request> later;
  for (auto& r : work) {
    if (r.unload) {
      if (Scene* s = Runtime::current().findScene(r.name)) Runtime::current().unloadScene(*s);
      continue;
    }
    if (!r.async) {
      std::string err;
      auto doc = readScene(r.name, err);
      if (!doc) Log::error(err);
      else activate(r.name, r.mode, *doc);
      continue;
    }
    // Asynchronous: one stage a frame.
    AsyncOperation& op = *r.async;
    // Each call moves a load on by one stage: progress is 0.45 after the first call, 0.9 after the
    // second and 1 after the third, if activation is allowed by then.
    if (op.stage_ == 0) {
      std::string err;
      op.doc_ = readScene(r.name, err);
      if (!op.doc_) {
        Log::error(err);
        // Progress stays at 0 and the request isn't queued again, so callers should wait on
        // isDone, which turns true on failure too, and then ask failed.
        op.failed_ = op.done_ = true;
        continue;
      }
      op.stage_ = 1;
      op.progress_ = 0.45f;
      later.push_back(r);
    } else if (op.stage_ == 1) {
      op.stage_ = 2;
      op.progress_ = 0.9f;
      later.push_back(r);
    } else if (op.stage_ == 2) {
      if (!op.allowSceneActivation) {
        // Queued again unchanged, so the flag is looked at on every call. Requests behind this one
        // aren't held up by it.
        later.push_back(r);
        continue;
      }
      Scene* s = activate(r.name, r.mode, *op.doc_);
      op.doc_.reset();
      op.stage_ = 3;
      op.failed_ = s == nullptr;
      // When activation fails, progress stays at 0.9 although the operation is done.
      op.progress_ = s ? 1.f : op.progress_;
      op.done_ = true;
    }
  }
  // Requests made while loading (awake handlers) come after the ones still in flight.
  for (auto& r : pending_) later.push_back(std::move(r));
  pending_ = std::move(later);
}

}  // namespace engine
