#pragma once
// Loading scenes by name or build-list position: single (replacing every
// scene but the keep-across-loads one), additive, and asynchronous. Loads take
// effect at the end of the frame they were asked for. An asynchronous load's
// progress reaches 0.9 once its content is ready and 1 once it is active.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace engine {

enum class LoadMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  // While false, a finished load waits at 0.9 without becoming active.
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  LoadMode mode_ = LoadMode::Single;
  int stage_ = 0;  // 0 asked, 1 read, 2 built, 3 active
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::shared_ptr<const nlohmann::json> doc_;
  struct Built;
  std::shared_ptr<Built> built_;
};

class SceneManager : public System {
 public:
  SceneManager();
  ~SceneManager() override;
  static SceneManager& get();  // the current runtime's

  // The build list: assets/build_list.json ({"scenes": [names in order]}) unless set.
  // An empty name marks a position that holds no scene.
  void setBuildList(std::vector<std::string> names);
  const std::vector<std::string>& buildList();
  int buildIndexOf(std::string_view name);
  std::string sceneNameAt(int index);

  // Scene content from code instead of scenes/NAME.scene.json (tests, tools).
  void provideScene(std::string name, nlohmann::json doc);

  bool loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  bool loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
  void unloadScene(std::string_view name);
  // Loads at once, outside the frame (start-up, tests). Returns the scene or nullptr.
  Scene* loadSceneNow(std::string_view name, LoadMode mode = LoadMode::Single);

  Scene* activeScene() const;
  int activeBuildIndex() const;
  bool hasPendingLoads() const { return !pending_.empty(); }

  void applyLoads() override;

 private:
  struct Request {
    std::string name;
    LoadMode mode;
    bool unload = false;
    std::shared_ptr<AsyncOperation> async;
  };
  bool known(std::string_view name);
  std::string nameAtOrLog(int buildIndex);  // empty (and logged) when no scene stands there
  std::shared_ptr<const nlohmann::json> readScene(const std::string& name, std::string& error);
  Scene* activate(const std::string& name, LoadMode mode, const nlohmann::json& doc);

  std::vector<std::string> buildList_;
  bool buildListLoaded_ = false;
  std::vector<Request> pending_;
  std::vector<std::pair<std::string, std::shared_ptr<const nlohmann::json>>> provided_;
};

}  // namespace engine
