#pragma once
// A runtime for the shell tests: a fresh in-memory saved game, a quiet log,
// and scenes given in code under their build-list names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"

namespace shelltest {

using nlohmann::json;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    engine::Log::clear();
    engine::Prefs::reset();
  }
  void TearDown() override { engine::Prefs::reset(); }

  engine::SceneManager& scenes() { return rt.system<engine::SceneManager>(); }
  engine::UiSystem& ui() { return rt.system<engine::UiSystem>(); }

  // Puts the scenes on the build list in this order and loads the first.
  void start(const std::vector<std::pair<std::string, json>>& list) {
    std::vector<std::string> names;
    for (auto& [name, doc] : list) {
      names.push_back(name);
      scenes().provideScene(name, doc);
    }
    scenes().setBuildList(names);
    ASSERT_NE(scenes().loadSceneNow(names.front()), nullptr) << dumpLog();
  }
  // An empty scene, to arrive in.
  static json emptyScene() { return json::parse(R"({"objects": [{"name": "Arrived"}]})"); }

  // An object by its path "Root/Child", inactive ones included.
  engine::GameObject& object(const std::string& path) {
    engine::GameObject* found = nullptr;
    rt.forEachObject([&](engine::GameObject& go) {
      if (!found && go.path() == path) found = &go;
    });
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  bool active(const std::string& path) { return object(path).activeInHierarchy(); }
  std::string activeScene() { return rt.activeScene() ? rt.activeScene()->name : std::string(); }

  static std::string dumpLog() {
    std::string s;
    for (auto& l : engine::Log::lines()) s += l.text + "\n";
    return s;
  }

  engine::Runtime rt;
};

}  // namespace shelltest
