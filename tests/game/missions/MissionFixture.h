#pragma once
// A small truck-mission set-up built in code: a gameplay scene with the
// mission manager, nine beginner and three extreme level records, the screens
// the manager switches, a one-object truck template, and a level scene with
// one stop marker (optionally with an opening cut-scene).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Compiler.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/missions/AdditivteLevelData.h"
#include "game/missions/GameManagerzz.h"
#include "game/shell/Keys.h"

namespace missiontest {

using nlohmann::json;

inline constexpr int kBeginnerRecords = 9;
inline constexpr int kExtremeRecords = 3;
inline constexpr float kTimeLimit = 60;

inline json object(const std::string& name, const std::string& id, bool active = true) {
  return json{{"name", name}, {"id", id}, {"active", active}};
}
inline json textObject(const std::string& name, const std::string& id) {
  json o = object(name, id);
  o["components"] = json::array({json{{"type", "Text"}}});
  return o;
}

// The gameplay scene. `manager` adds or overrides fields of the manager.
// Its ids are "text" + std::to_string(i) (see Compiler.h).
TRUCKGAME_GCC12_STRING_APPEND_BEGIN
inline json gameplayScene(const json& manager = json::object()) {
  json records = json::array();
  json beginner = json::array(), extreme = json::array();
  for (int i = 0; i < kBeginnerRecords; ++i) {
    const std::string id = "b" + std::to_string(i);
    json r = object("Beginner" + std::to_string(i), id, false);
    r["components"] = json::array({json{{"type", "LevelDataScript"},
                                        {"Level_name", "MissionTestLevel"},
                                        {"BeginnerLevel", true},
                                        {"Spawnpoint", "#spawn"}}});
    records.push_back(r);
    beginner.push_back("#" + id + "/LevelDataScript");
  }
  for (int i = 0; i < kExtremeRecords; ++i) {
    const std::string id = "e" + std::to_string(i);
    json r = object("Extreme" + std::to_string(i), id, false);
    r["components"] = json::array({json{{"type", "LevelDataScript"},
                                        {"Level_name", "MissionTestLevel"},
                                        {"ExtremeLevel", true},
                                        {"Spawnpoint", "#spawn"}}});
    records.push_back(r);
    extreme.push_back("#" + id + "/LevelDataScript");
  }
  json gm = {{"type", "GameManagerzz"},
             {"CarBustedtimer", kTimeLimit},
             {"TempFinalScore", 2000},
             {"LevelScript", beginner},
             {"ExtremeLevelScript", extreme},
             {"Trucks", json::array({"@MissionTestTruck"})},
             {"LoadingPanel", "#loading"},
             {"PauseDialogue", "#pause"},
             {"LevelCompleteDialogue", "#complete"},
             {"LevelFailDialogue", "#fail"},
             {"RewardAdTimeDialogue", "#offer"},
             {"PauseBtn", "#pauseBtn"},
             {"CameraBtn", "#cameraBtn"},
             {"TimerPanel", "#timerPanel"},
             {"NextBtn", "#next"},
             {"CrashText", "#crashText"},
             {"DrivingControls", "#driving"},
             {"VehicleCamera", "#vehicleCamera"},
             {"DirectionalLight_BeginnerMode", "#sun"},
             {"TimerText", "#timerText/Text"},
             {"ScoreText", "#scoreText/Text"}};
  for (auto it = manager.begin(); it != manager.end(); ++it) gm[it.key()] = it.value();
  json managerObject = object("Manager", "gm");
  managerObject["components"] = json::array({gm});

  json objects = json::array({managerObject,
                              {{"name", "Records"}, {"children", records}},
                              {{"name", "Spawn"}, {"id", "spawn"}, {"position", {0, 0, 10}}}});
  // Objects the manager switches, by id; the screens start hidden.
  for (const char* id :
       {"loading", "pauseBtn", "cameraBtn", "timerPanel", "next", "crashText", "driving", "vehicleCamera", "sun"})
    objects.push_back(object(id, id));
  for (const char* id : {"pause", "complete", "fail", "offer", "engineHint", "arrest"})
    objects.push_back(object(id, id, false));
  json power = object("HealthBar", "power");  // the police chase's health bar, full
  power["components"] = json::array({json{{"type", "Image"}}});
  objects.push_back(power);
  objects.push_back(textObject("TimerText", "timerText"));
  objects.push_back(textObject("ScoreText", "scoreText"));
  return {{"objects", objects}};
}
TRUCKGAME_GCC12_STRING_APPEND_END

// The level scene: the level data object, one stop marker, an arrow group,
// and with `cutScene` an opening cut-scene holding the dialogue text and the
// skip button.
inline json levelScene(bool cutScene, int vehicleKind = 0) {
  json data = {{"type", "AdditivteLevelData"}, {"vechileType", vehicleKind},        {"Truckstop", {"#stop"}},
               {"Arrows", "#arrows"},          {"MainTruckLoaded", "#loadedTruck"}, {"C130", "#c130"},
               {"C130Anim", "#c130Anim"},      {"DrivingCanvas", "#levelCanvas"}};
  json objects = json::array({object("Stop", "stop"), object("Arrows", "arrows", false),
                              object("LoadedTruck", "loadedTruck", false), object("C130", "c130", false),
                              object("C130Anim", "c130Anim"), object("LevelCanvas", "levelCanvas")});
  if (cutScene) {
    data["CutSceneTimeline_Show"] = "#cut";
    data["SkipBtn"] = "#skip";
    data["TxtCharcterTalking"] = "#talk/Text";
    json cut = object("CutScene", "cut");
    cut["children"] = json::array({textObject("Talk", "talk"), object("Skip", "skip", false)});
    objects.push_back(cut);
  }
  json level = object("LevelData", "level");
  level["components"] = json::array({data});
  objects.push_back(level);
  return {{"objects", objects}};
}

inline json truckTemplate() {
  return {
      {"name", "TestTruck"},
      {"components", json::array({json{{"type", "GameControllers"}, {"TrailerCarSpawnpionts", {"#slot0", "#slot1"}}}})},
      {"children", json::array({object("Slot0", "slot0"), object("Slot1", "slot1")})}};
}

class MissionsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::clear();
    engine::Log::setEcho(false);
    engine::Prefs::reset();
    engine::Templates::add("MissionTestTruck", truckTemplate());
    setBuildPosition(2);
    scenes().provideScene("MissionTestLevel", levelScene(false));
  }
  void TearDown() override {
    engine::Prefs::reset();
    engine::Log::setEcho(true);
  }

  engine::SceneManager& scenes() { return rt.system<engine::SceneManager>(); }

  // Puts the gameplay scene at a build position (the other places hold fillers).
  void setBuildPosition(int position) {
    std::vector<std::string> list;
    for (int i = 0; i < position; ++i) list.push_back("Filler" + std::to_string(i));
    list.push_back("BeginnerMode");
    list.push_back("MissionTestLevel");
    scenes().setBuildList(list);
  }

  // Loads the gameplay scene with the keys a menu writes and runs until the
  // level scene has handed itself to the manager.
  void startMission(int mode, int level, const json& manager = json::object()) {
    keys::GameMode.set(mode);
    keys::CurrentLevel.set(level);
    keys::TruckSelectDb.set(0);
    scenes().provideScene("BeginnerMode", gameplayScene(manager));
    ASSERT_NE(scenes().loadSceneNow("BeginnerMode"), nullptr);
    ASSERT_NE(GameManagerzz::gm, nullptr);
    for (int i = 0; i < 10 && GameManagerzz::gm && !gm().AdditiveLevelScript; ++i) rt.frame(1.0 / 60);
  }

  GameManagerzz& gm() { return *GameManagerzz::gm; }
  // Frames of 1/60 s for that many real seconds (game time may stand still).
  void play(double seconds) { rt.runFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // The first object of that name, active or not.
  engine::GameObject* obj(const std::string& name) {
    engine::GameObject* found = nullptr;
    rt.forEachObject([&](engine::GameObject& go) {
      if (!found && go.name == name) found = &go;
    });
    return found;
  }
  bool active(const std::string& name) {
    engine::GameObject* go = obj(name);
    return go && go->activeInHierarchy();
  }
  std::string text(const std::string& name) {
    engine::GameObject* go = obj(name);
    auto* t = go ? go->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text>";
  }

  // The analytics events sent so far, in order.
  static std::vector<std::string> events() {
    std::vector<std::string> out;
    const std::string prefix = "Analytics: ";
    for (const auto& l : engine::Log::lines())
      if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text.substr(prefix.size()));
    return out;
  }

  engine::Runtime rt;
};

}  // namespace missiontest
