// The level plan (docs/levels.md) against what the game plays: the gameplay
// scene's level records, the build list and the components every level scene
// holds. A per-level member stands only in the scene of its own level number.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

const std::string kAssets = TRUCKGAME_ASSET_DIR;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

json readJson(const std::string& path) { return json::parse(readFile(path), nullptr, true, true); }

struct PlanRow {
  std::string list;  // "beginner" or "extreme"
  int position = 0;
  int level = 0;
  std::string scene;  // "—" when no scene is planned yet
  std::string build;  // "—" likewise
  bool playable = false;
};

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream s(line);
  std::string cell;
  std::getline(s, cell, '|');  // before the first bar
  while (std::getline(s, cell, '|')) {
    const auto a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
    out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
  }
  return out;
}

std::vector<PlanRow> readPlan() {
  std::ifstream in(kAssets + "/../docs/levels.md");
  std::vector<PlanRow> rows;
  std::string line, list;
  while (std::getline(in, line)) {
    if (line == "## Beginner") list = "beginner";
    else if (line == "## Extreme") list = "extreme";
    else if (line.rfind("## ", 0) == 0) list.clear();
    if (list.empty() || line.rfind("| ", 0) != 0) continue;
    const auto c = cells(line);
    if (c.size() < 5 || c[0].empty() || !std::isdigit(static_cast<unsigned char>(c[0][0]))) continue;
    // A position past the map's tiles has no level number ("—": 0 here).
    const int level = std::isdigit(static_cast<unsigned char>(c[1][0])) ? std::stoi(c[1]) : 0;
    rows.push_back({list, std::stoi(c[0]), level, c[2], c[3], c[4] == "play"});
  }
  return rows;
}

// The level map's tiles of each list; a position past them has no level number.
constexpr int kBeginnerTiles = 20;
constexpr int kExtremeTiles = 14;

// The level number of a tile: the level map's counting (0 past the tiles).
int levelOf(const std::string& list, int position) {
  if (position > (list == "beginner" ? kBeginnerTiles : kExtremeTiles)) return 0;
  if (list == "beginner") return position <= 14 ? position : position + 7;
  return position <= 7 ? position + 14 : position + 20;
}

// The scene each level record of the gameplay scene names, by list and index.
std::map<std::string, std::vector<std::string>> recordedScenes() {
  const json scene = readJson(kAssets + "/scenes/BeginnerMode.scene.json");
  std::map<std::string, std::string> byId;
  std::function<void(const json&)> walk = [&](const json& o) {
    if (o.contains("id") && o.contains("components"))
      for (const auto& c : o["components"])
        if (c.value("type", "") == "LevelDataScript") byId[o["id"].get<std::string>()] = c.value("Level_name", "");
    if (o.contains("children"))
      for (const auto& k : o["children"]) walk(k);
  };
  for (const auto& o : scene["objects"]) walk(o);
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& o : scene["objects"]) {
    if (!o.contains("components")) continue;
    for (const auto& c : o["components"]) {
      if (c.value("type", "") != "GameManagerzz") continue;
      for (const auto& [field, list] :
           {std::pair{"LevelScript", "beginner"}, std::pair{"ExtremeLevelScript", "extreme"}})
        for (const auto& ref : c[field]) {
          std::string id = ref.get<std::string>().substr(1);
          id = id.substr(0, id.find('/'));
          out[list].push_back(byId[id]);
        }
    }
  }
  return out;
}

// Every component type a scene file holds, on its objects and on the objects
// inside its template copies that it overrides.
std::set<std::string> componentTypes(const std::string& sceneName) {
  std::set<std::string> types;
  if (!std::ifstream(kAssets + "/scenes/" + sceneName + ".scene.json")) {
    ADD_FAILURE() << "no scene file for " << sceneName;
    return types;
  }
  const json scene = readJson(kAssets + "/scenes/" + sceneName + ".scene.json");
  std::function<void(const json&)> walk = [&](const json& o) {
    if (o.contains("components"))
      for (const auto& c : o["components"]) types.insert(c.value("type", ""));
    if (o.contains("children"))
      for (const auto& k : o["children"]) walk(k);
    if (o.contains("overrides"))
      for (const auto& [path, patch] : o["overrides"].items()) walk(patch);
  };
  for (const auto& o : scene["objects"]) walk(o);
  return types;
}

// The level number a per-level member's class name carries, or 0 for a general member.
// ("Level12Clear", "TruckStartLevel19", "AICarScriptLevel25": a number after
// "Level", then a capital or, after a gate or car prefix, the end.) Read by
// hand: GCC 12's <regex> trips a false maybe-uninitialized warning under the
// sanitizers.
int memberLevel(const std::string& type) {
  std::string_view rest(type);
  bool prefixed = false;
  for (std::string_view prefix : {"TruckStart", "AICarScript"})
    if (rest.substr(0, prefix.size()) == prefix) {
      rest.remove_prefix(prefix.size());
      prefixed = true;
      break;
    }
  if (rest.substr(0, 5) != "Level") return 0;
  rest.remove_prefix(5);
  size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
  if (digits == 0) return 0;
  const std::string_view after = rest.substr(digits);
  const bool ends = after.empty() ? prefixed : std::isupper(static_cast<unsigned char>(after[0])) != 0;
  return ends ? std::stoi(std::string(rest.substr(0, digits))) : 0;
}

TEST(LevelPlanTest, MemberNamesCarryTheirLevelNumber) {
  EXPECT_EQ(memberLevel("Level4LoadCar1"), 4);
  EXPECT_EQ(memberLevel("Level02Clear"), 2);
  EXPECT_EQ(memberLevel("TruckStartLevel19"), 19);
  EXPECT_EQ(memberLevel("AICarScriptLevel25"), 25);
  EXPECT_EQ(memberLevel("Level9ObjectsCheck"), 9);
  EXPECT_EQ(memberLevel("LevelDataScript"), 0);
  EXPECT_EQ(memberLevel("LevelControllers"), 0);
  EXPECT_EQ(memberLevel("CarCheck1"), 0);
  EXPECT_EQ(memberLevel("TruckPartsAnim"), 0);
}

TEST(LevelPlanTest, ThePlanCoversBothListsInTheMapsNumbering) {
  const auto plan = readPlan();
  std::map<std::string, int> count;
  for (const auto& r : plan) {
    ++count[r.list];
    EXPECT_EQ(r.level, levelOf(r.list, r.position)) << r.list << " position " << r.position;
  }
  EXPECT_EQ(count["beginner"], kBeginnerTiles + 1) << "the tiles, then the flight in, reached by Next alone";
  EXPECT_EQ(count["extreme"], kExtremeTiles);
}

TEST(LevelPlanTest, EveryPlayableRowIsRecordedListedAndHoldsOnlyItsOwnMembers) {
  const auto plan = readPlan();
  const auto records = recordedScenes();
  const json build = readJson(kAssets + "/build_list.json")["scenes"];
  std::set<std::string> seen;
  for (const auto& r : plan) {
    const std::string where = r.list + " position " + std::to_string(r.position) + " (" + r.scene + ")";
    const auto& list = records.at(r.list);
    const std::string recorded = r.position < static_cast<int>(list.size()) ? list[r.position] : "";
    if (!r.playable) {
      EXPECT_EQ(recorded, "") << where << ": a slot kept for later has a level record";
      continue;
    }
    EXPECT_EQ(recorded, r.scene) << where;
    EXPECT_TRUE(seen.insert(r.scene).second) << where << ": the scene stands in two rows";
    const int pos = std::stoi(r.build);
    ASSERT_LT(pos, static_cast<int>(build.size())) << where;
    EXPECT_EQ(build[pos].get<std::string>(), r.scene) << where << ": not at its build position";
    for (const auto& type : componentTypes(r.scene)) {
      const int n = memberLevel(type);
      EXPECT_TRUE(n == 0 || n == r.level) << where << " holds " << type << ", a member of level " << n;
    }
  }
}

}  // namespace
