/*
 * Loads a scene by name or build index, first setting the time scale to 1 so that a slowed scene,
 * such as one in a ramp stunt, does not hand its speed on.
 */
#include "game/shell/SceneButton.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

void SceneButton::LoadScene(std::string name) {
  engine::Time::setTimeScale(1);
  engine::SceneManager::get().loadScene(name);
}

void SceneButton::LoadBuildIndex(int index) {
  engine::Time::setTimeScale(1);
  engine::SceneManager::get().loadScene(index);
}

void SceneButton::reflect(engine::Reflector<SceneButton>& r) {
  r.method("LoadScene", &SceneButton::LoadScene).method("LoadBuildIndex", &SceneButton::LoadBuildIndex);
}
REGISTER_COMPONENT(SceneButton)
