/*
 * Gathers scene and template files, runs engine::checkSceneFile on each and reports what it finds.
 * Problems from the build list and from the files share one list, and that list alone decides the
 * exit code. Warnings are collected separately and never fail a run. Findings go to err, while the
 * closing summary goes to out.
 */
#include "tools/SceneCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

namespace tools {
namespace fs = std::filesystem;

namespace {

// Looks only at the top level of dir. A missing folder gives an empty list, not an error.
std::vector<std::string> filesIn(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    const std::string p = e.path().string();
    // The size test must come first: the subtraction is unsigned and would wrap for a path shorter
    // than the suffix.
    if (e.is_regular_file() && p.size() > suffix.size() &&
        p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(p);
  }
  // Directory iteration has no specified order, so sorting keeps the report in the same order
  // between runs.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int runSceneCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  engine::Log::setEcho(false);
  engine::Runtime rt;  // templates and components may look for the runtime while being read
  std::vector<std::string> targets = files;
  std::vector<std::string> problems;
  // Naming files explicitly skips the build-list checks as well as the folder scan.
  if (targets.empty()) {
    targets = filesIn(engine::Assets::path("scenes"), ".scene.json");
    const auto templ = filesIn(engine::Assets::path("templates"), ".template.json");
    targets.insert(targets.end(), templ.begin(), templ.end());
    if (!engine::Assets::exists("build_list.json"))
      problems.push_back(engine::Assets::path("build_list.json") + ": the build list is missing");
    auto& sm = rt.system<engine::SceneManager>();
    for (const auto& name : sm.buildList())
      if (!name.empty() && !engine::Assets::exists("scenes/" + name + ".scene.json"))
        problems.push_back(engine::Assets::path("build_list.json") + ": scene \"" + name + "\" has no file scenes/" +
                           name + ".scene.json");
  }
  std::vector<std::string> warnings;
  for (const auto& f : targets) {
    auto errors = engine::checkSceneFile(f, &warnings);
    problems.insert(problems.end(), errors.begin(), errors.end());
  }
  for (const auto& p : problems) err << p << "\n";
  for (const auto& w : warnings) err << "warning: " << w << "\n";
  out << "scene-check: " << targets.size() << " file(s), " << problems.size() << " problem(s)";
  if (!warnings.empty()) out << ", " << warnings.size() << " warning(s)";
  out << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace tools
