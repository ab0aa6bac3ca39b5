#pragma once
// The consent screen of the start-up scene. It asks once per install whether
// ads may be personalised, stores the answer ("npa" 0 accept, 1 decline, and
// "SetGDPRonce" 1 either way), and only then switches on the advertising
// manager's object, so the manager's first requests already carry the
// answer. Five seconds later it loads the scene at build position 1 in the
// background, filling `LoadingBar` by the load's progress. Later starts skip
// the dialogue and go straight to loading.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T>
class Reflector;
class AsyncOperation;
}  // namespace engine

namespace game {

class GDPRScript : public engine::Component {
 public:
  static constexpr float kLoadAfterSeconds = 5;
  static constexpr int kNextSceneIndex = 1;

  engine::Ref<engine::GameObject> Loading;     // loading panel
  engine::Ref<engine::GameObject> GDPR_Popup;  // consent dialogue
  engine::Ref<engine::Image> LoadingBar;       // fill shows the progress
  engine::Ref<engine::GameObject> adsManager;  // switched off in the scene

  void awake() override;
  void start() override;
  void OnUserClickAccept();
  void OnUserClickCancel();
  void OnUserClickPrivacyPolicy();
  GDPRScript() { skipFrameCalls(); }
  static void reflect(engine::Reflector<GDPRScript>& r);

 private:
  engine::Routine spinner();
  engine::Routine loadNextScene();
  void startLoading();
  void answer(int npa);
  bool loading_ = false;
};

}  // namespace game
