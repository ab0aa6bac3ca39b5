/*
 * Reads and writes the puzzle's level file as JSON and checks single levels against the solver. In
 * the file a level names its obstacles and cars by position in two catalogues; in memory it holds
 * copies of those entries, so reading resolves the positions and writing searches for them again.
 * The reading helpers throw a Fault that says where the file is wrong, and parseLevelFile() turns
 * it into an error text. The numbers a level claims are not tested while reading: levelProblem()
 * does that separately.
 */
#include "game/parkingjam/LevelFile.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/parkingjam/PuzzleSolver.h"

namespace jam {
using nlohmann::json;

namespace {

// Derives from std::runtime_error so that one catch in parseLevelFile() takes both these faults
// and the JSON library's own exceptions.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const json& need(const json& obj, const char* key, const std::string& where) {
  // The key must be known to exist before the access below: on a const object operator[] does not
  // add a missing key.
  if (!obj.is_object() || !obj.contains(key)) throw Fault(where + " has no \"" + key + "\"");
  return obj[key];
}
int integer(const json& obj, const char* key, const std::string& where) {
  const json& v = need(obj, key, where);
  // The JSON type counts, not the value: 2 passes, while 2.0 and "2" are refused.
  if (!v.is_number_integer()) throw Fault(where + ": \"" + key + "\" is not a whole number");
  return v.get<int>();
}
glm::ivec2 pair(const json& obj, const char* key, const std::string& where) {
  const json& v = need(obj, key, where);
  // The list must have exactly two entries: [3, 4] passes, [3] and [3, 4, 5] do not.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
    throw Fault(where + ": \"" + key + "\" is not two whole numbers");
  return {v[0].get<int>(), v[1].get<int>()};
}
std::string text(const json& obj, const char* key) {
  // For optional entries: a missing key or a value that is no string gives an empty text instead
  // of a fault.
  return obj.contains(key) && obj[key].is_string() ? obj[key].get<std::string>() : std::string();
}
const json& array(const json& obj, const char* key, const std::string& where) {
  const json& v = need(obj, key, where);
  if (!v.is_array()) throw Fault(where + ": \"" + key + "\" is not a list");
  return v;
}
int catalogueIndex(const json& obj, const char* key, size_t count, const std::string& where) {
  const int i = integer(obj, key, where);
  // With 3 kinds in the catalogue, 0 to 2 pass and 3 throws. The test for negatives comes before
  // the cast to an unsigned type.
  if (i < 0 || static_cast<size_t>(i) >= count)
    throw Fault(where + ": \"" + key + "\" " + std::to_string(i) + " is not in the catalogue");
  return i;
}

}  // namespace

bool parseLevelFile(const std::string& source, LevelFile& out, std::string& error) {
  // Emptied here and again in the catch, so a failed read leaves no half-filled result. The error
  // text is written only on failure.
  out = LevelFile{};
  try {
    // The last two arguments make a syntax error throw, into the catch below, and let the file
    // contain comments.
    const json doc = json::parse(source, nullptr, true, true);
    if (!doc.is_object()) throw Fault("the file is not a JSON object");
    out.note = text(doc, "generator");
    // Both catalogues are read before the levels, because levels copy entries out of them and
    // check their indices against their sizes.
    const json& obs = array(doc, "obstacles", "the file");
    for (size_t i = 0; i < obs.size(); ++i) {
      const std::string where = "obstacle kind " + std::to_string(i);
      out.obstacleCatalogue.push_back({pair(obs[i], "size", where), text(obs[i], "editorTexture")});
    }
    const json& cars = array(doc, "cars", "the file");
    for (size_t i = 0; i < cars.size(); ++i) {
      const std::string where = "car kind " + std::to_string(i);
      out.carCatalogue.push_back(
          {integer(cars[i], "index", where), pair(cars[i], "size", where), text(cars[i], "editorTexture")});
    }
    const json& levels = array(doc, "levels", "the file");
    for (size_t n = 0; n < levels.size(); ++n) {
      // Levels are counted from 1 in messages, while kinds are counted from 0 like the indices
      // used in the file.
      const std::string where = "level " + std::to_string(n + 1);
      const json& l = levels[n];
      Level level;
      level.size = pair(l, "size", where);
      for (const json& o : array(l, "obstacles", where))
        level.obstacles.push_back({out.obstacleCatalogue[static_cast<size_t>(
                                       catalogueIndex(o, "obstacle", out.obstacleCatalogue.size(), where))],
                                   pair(o, "position", where), integer(o, "angle", where)});
      for (const json& m : array(l, "movableObjects", where))
        level.movableObjects.push_back(
            {out.carCatalogue[static_cast<size_t>(catalogueIndex(m, "movableObject", out.carCatalogue.size(), where))],
             pair(m, "position", where), integer(m, "angle", where)});
      level.minSwipes = integer(l, "minSwipes", where);
      level.depth = integer(l, "depth", where);
      out.levels.push_back(std::move(level));
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    out = LevelFile{};
    return false;
  }
}

std::string writeLevelFile(const LevelFile& file) {
  // Finds the catalogue position of an obstacle by size and texture; the first match wins and 0 is
  // returned when there is none.
  auto kindOf = [](const auto& catalogue, const auto& item) {
    for (size_t i = 0; i < catalogue.size(); ++i)
      if (catalogue[i].size == item.size && catalogue[i].editorTexture == item.editorTexture)
        return static_cast<int>(i);
    return 0;
  };
  // One level a line keeps the file short and its diffs readable.
  std::string s = "{\n \"generator\": " + json(file.note).dump() + ",\n \"obstacles\": [";
  for (size_t i = 0; i < file.obstacleCatalogue.size(); ++i) {
    const auto& o = file.obstacleCatalogue[i];
    // Braces holding only pairs that start with a string become a JSON object, while the two
    // numbers of the size become a list. dump() also escapes the texture name.
    s += (i ? ", " : "") + json{{"size", {o.size.x, o.size.y}}, {"editorTexture", o.editorTexture}}.dump();
  }
  s += "],\n \"cars\": [";
  for (size_t i = 0; i < file.carCatalogue.size(); ++i) {
    const auto& c = file.carCatalogue[i];
    s += (i ? ", " : "") +
         json{{"index", c.index}, {"size", {c.size.x, c.size.y}}, {"editorTexture", c.editorTexture}}.dump();
  }
  s += "],\n \"levels\": [\n";
  for (size_t n = 0; n < file.levels.size(); ++n) {
    const Level& l = file.levels[n];
    // Created as lists on purpose: a default json is null, and a level without obstacles would
    // then be refused by array() when read back.
    json obs = json::array(), cars = json::array();
    for (const auto& o : l.obstacles)
      obs.push_back({{"obstacle", kindOf(file.obstacleCatalogue, o.obstacle)},
                     {"position", {o.position.x, o.position.y}},
                     {"angle", o.angle}});
    for (const auto& m : l.movableObjects) {
      // Cars are matched by index and size, without the texture, and the last match wins; without
      // one the kind stays 0.
      int kind = 0;
      for (size_t i = 0; i < file.carCatalogue.size(); ++i)
        if (file.carCatalogue[i].index == m.movableObject.index && file.carCatalogue[i].size == m.movableObject.size)
          kind = static_cast<int>(i);
      cars.push_back({{"movableObject", kind}, {"position", {m.position.x, m.position.y}}, {"angle", m.angle}});
    }
    json row = {{"size", {l.size.x, l.size.y}},
                {"obstacles", obs},
                {"movableObjects", cars},
                {"minSwipes", l.minSwipes},
                {"depth", l.depth}};
    // JSON allows no comma after the last entry: of 3 levels, the first two rows end with one and
    // the third does not.
    s += "  " + row.dump() + (n + 1 < file.levels.size() ? ",\n" : "\n");
  }
  s += " ]\n}\n";
  return s;
}

// An empty text means no problem was found. The solver runs only once the layout itself has
// passed.
std::string levelProblem(const Level& level) {
  if (auto p = layoutProblem(level); !p.empty()) return p;
  const Solution s = solve(level);
  if (!s.solvable) {
    std::string cars;
    // Joins the blocked cars with commas, so cars 1 and 4 give "1, 4".
    for (int c : s.stuck) cars += (cars.empty() ? "" : ", ") + std::to_string(c);
    return "it cannot be cleared (cars " + cars + " stay blocked)";
  }
  // Both stored numbers must equal the solver's: a level that says 5 swipes where the solver finds
  // 4 is reported even if the depth agrees.
  if (s.swipes() != level.minSwipes || s.depth() != level.depth)
    return "it says " + std::to_string(level.minSwipes) + " swipes and depth " + std::to_string(level.depth) +
           ", the solver finds " + std::to_string(s.swipes()) + " and " + std::to_string(s.depth());
  return "";
}

}  // namespace jam
