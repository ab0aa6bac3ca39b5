#pragma once
// A loaded scene: a name, its position in the build list, and its root objects.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  std::string name;
  int buildIndex = -1;  // position in the build list; -1 for scenes made in code
  std::string path;     // file it came from, if any

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* findRoot(std::string_view name) const;

 private:
  friend class Runtime;
  friend class Transform;
  friend class ObjectAccess;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool keepScene_ = false;
};

}  // namespace engine
