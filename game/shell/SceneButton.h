#pragma once
// Loads a scene when a button bound to it is tapped: by name or by position
// in the build list. Used where a screen only needs a way on or back.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Reflector.h"

class SceneButton : public engine::Component {
 public:
  void LoadScene(std::string name);
  void LoadBuildIndex(int index);
  static void reflect(engine::Reflector<SceneButton>& r);
};
