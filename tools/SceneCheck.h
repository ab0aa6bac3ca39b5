#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tools {

// Checks scene and template files with the same rules as loading them. With
// no files given it checks every scene and template in the asset folder and
// that every build-list name has a scene file. Returns 0 when all is well.
int runSceneCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace tools
