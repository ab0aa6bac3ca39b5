// scene-check [FILES]: validates scene and template files.
#include <iostream>

#include "tools/SceneCheck.h"

int main(int argc, char** argv) {
  std::vector<std::string> files(argv + 1, argv + argc);
  return tools::runSceneCheck(files, std::cout, std::cerr);
}
