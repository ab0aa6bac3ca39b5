/*
 * Switches the panels and ads at the end of a puzzle level. CompleteLevel hides the pause controls
 * and schedules CompletetheLevel, which shows the result; Home leaves for the menu scene.
 */
#include "game/parkingjam/ParkingjamMnager.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdCalls.h"

namespace jam {

void ParkingjamMnager::start() { game::ads::hideLargeBanner(); }

// The pause controls go at once, so the pause button cannot be used during the delay before the
// panel. The follow-up is named by a string, so renaming CompletetheLevel means changing it here
// and in reflect too.
void ParkingjamMnager::CompleteLevel() {
  engine::setActiveIf(pauseBtn, false);
  engine::setActiveIf(pausePanel, false);
  invoke("CompletetheLevel", kCompleteDelay);
}

void ParkingjamMnager::CompletetheLevel() {
  engine::setActiveIf(CompletePanel, true);
  game::ads::showBottomLeftLargeBanner();
}

void ParkingjamMnager::HideNextBtn() { engine::setActiveIf(nextBtn, false); }

// The loading panel replaces the other panels before the interstitial and the scene load are
// requested.
void ParkingjamMnager::Home() {
  engine::setActiveIf(CompletePanel, false);
  engine::setActiveIf(pausePanel, false);
  engine::setActiveIf(LoadingPanel, true);
  game::ads::hideLargeBanner();
  game::ads::showInterstitial();
  engine::SceneManager::get().loadScene(kMenuScene);
}

void ParkingjamMnager::reflect(engine::Reflector<ParkingjamMnager>& r) {
  r.field("nextBtn", &ParkingjamMnager::nextBtn)
      .field("pausePanel", &ParkingjamMnager::pausePanel)
      .field("CompletePanel", &ParkingjamMnager::CompletePanel)
      .field("pauseBtn", &ParkingjamMnager::pauseBtn)
      .field("LoadingPanel", &ParkingjamMnager::LoadingPanel)
      .method("CompleteLevel", &ParkingjamMnager::CompleteLevel)
      .method("CompletetheLevel", &ParkingjamMnager::CompletetheLevel)
      .method("HideNextBtn", &ParkingjamMnager::HideNextBtn)
      .method("Home", &ParkingjamMnager::Home);
}
REGISTER_COMPONENT(ParkingjamMnager)

}  // namespace jam
