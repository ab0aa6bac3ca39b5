#include "game/shell/GDPRScript.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ActivitySpinner.h"
#include "game/shell/Keys.h"
#include "game/shell/PrivacyPolicy.h"

namespace game {

using engine::ActivitySpinner;

engine::Routine GDPRScript::spinner() {
  ActivitySpinner::setStyle(engine::SpinnerStyle::Small);
  ActivitySpinner::start();
  co_await engine::wait(0);
}

void GDPRScript::awake() {
  // The bar shows its fill only as a filled image, which a scene file cannot
  // say yet (the image's "type" field is taken by the component's own "type").
  if (engine::Image* bar = LoadingBar.get()) bar->type = engine::ImageType::Filled;
  engine::Time::setTimeScale(1);
  startRoutine(spinner());
  Loading->setActive(true);
}

void GDPRScript::start() {
  engine::Time::setTimeScale(1);
  ActivitySpinner::start();
  if (keys::SetGDPRonce.get() != 0) {
    Loading->setActive(true);
    GDPR_Popup->setActive(false);
    startLoading();
  } else {
    ActivitySpinner::stop();
    Loading->setActive(false);
    GDPR_Popup->setActive(true);
  }
}

void GDPRScript::answer(int npa) {
  engine::Time::setTimeScale(1);
  keys::npa.set(npa);
  keys::SetGDPRonce.set(1);
  GDPR_Popup->setActive(false);
  Loading->setActive(true);
}

void GDPRScript::OnUserClickAccept() {
  answer(0);
  startLoading();
}

void GDPRScript::OnUserClickCancel() {
  answer(1);
  startRoutine(spinner());
  startLoading();
}

void GDPRScript::OnUserClickPrivacyPolicy() { openPrivacyPolicyPage(); }

void GDPRScript::startLoading() {
  // One load per screen, however the answer arrives.
  if (loading_) return;
  loading_ = true;
  startRoutine(loadNextScene());
}

engine::Routine GDPRScript::loadNextScene() {
  // The manager reads "npa" when it is made, so it comes to life only now.
  if (engine::GameObject* ads = adsManager.get()) ads->setActive(true);
  co_await engine::wait(kLoadAfterSeconds);
  std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::get().loadSceneAsync(kNextSceneIndex);
  if (!op) co_return;
  while (!op->isDone() && !op->failed()) {
    if (engine::Image* bar = LoadingBar.get())
      bar->setFillAmount(bar->fillAmount() + std::clamp(op->progress() / 0.9f, 0.f, 1.f));
    co_await engine::nextFrame();
  }
}

void GDPRScript::reflect(engine::Reflector<GDPRScript>& r) {
  r.field("Loading", &GDPRScript::Loading)
      .field("GDPR_Popup", &GDPRScript::GDPR_Popup)
      .field("LoadingBar", &GDPRScript::LoadingBar)
      .field("adsManager", &GDPRScript::adsManager)
      .method("OnUserClickAccept", &GDPRScript::OnUserClickAccept)
      .method("OnUserClickCancel", &GDPRScript::OnUserClickCancel)
      .method("OnUserClickPrivacyPolicy", &GDPRScript::OnUserClickPrivacyPolicy);
}

}  // namespace game

REGISTER_COMPONENT(game::GDPRScript)
