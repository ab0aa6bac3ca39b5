#pragma once
// The privacy-policy dialogue, answered once: before the first frame it shows
// while "policyshow" is not 1 (and is hidden otherwise). Each of its three
// buttons hides it and stores "policyshow" 1; showPrivacyClicked also opens
// the privacy-policy page (its address is the "shell" entry
// "privacyPolicyUrl" of assets/config.json).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

// Opens the privacy-policy page in the system browser.
void openPrivacyPolicyPage();

class PrivacyPolicy : public engine::Component {
 public:
  engine::Ref<engine::GameObject> privacyPolicyDialogue;

  void start() override;
  void yesClicked();
  void noClicked();
  void showPrivacyClicked();
  void check();
  PrivacyPolicy() { skipFrameCalls(); }
  static void reflect(engine::Reflector<PrivacyPolicy>& r);

 private:
  void answered();
};

}  // namespace game
