/*
 * Runs the opening screen as a routine: the logo shows for a fixed time, then the stored GDRP key
 * decides between the accept panel and loading. Both ways lead through ClickAccept, the one place
 * here that starts the scene load.
 */
#include "game/shell/SplashScript.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "game/shell/Keys.h"
#include "game/shell/PrivacyPolicy.h"

namespace game {

void SplashScript::start() { startRoutine(afterLogo()); }

engine::Routine SplashScript::afterLogo() {
  co_await engine::wait(kLogoSeconds);
  logo->setActive(false);
  if (keys::GDRP.get() == 1) {
    loadingPanel->setActive(true);
    ClickAccept();
  } else {
    gdrpPanel->setActive(true);
  }
}

// May run more than once: the key and panel lines just set the same state again, and loading_
// stays set from the first call.
void SplashScript::ClickAccept() {
  keys::GDRP.set(1);
  gdrpPanel->setActive(false);
  loadingPanel->setActive(true);
  // One load only, however often the button is pressed.
  if (!loading_) loading_ = engine::SceneManager::get().loadSceneAsync(1);
}

void SplashScript::ppClick() { openPrivacyPolicyPage(); }

void SplashScript::reflect(engine::Reflector<SplashScript>& r) {
  r.field("logo", &SplashScript::logo)
      .field("gdrpPanel", &SplashScript::gdrpPanel)
      .field("loadingPanel", &SplashScript::loadingPanel)
      .method("ClickAccept", &SplashScript::ClickAccept)
      .method("ppClick", &SplashScript::ppClick);
}

}  // namespace game

REGISTER_COMPONENT(game::SplashScript)
