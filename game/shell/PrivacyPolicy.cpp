/*
 * Shows a dialogue until it has been answered and remembers that in the policyshow key. The button
 * handlers share answered, so yes and no have the same effect and the key does not tell them
 * apart.
 */
#include "game/shell/PrivacyPolicy.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/services/Links.h"
#include "game/shell/GameConfig.h"
#include "game/shell/Keys.h"

namespace game {

// A free function, so the splash screen can open the same configured page without a PrivacyPolicy
// component.
void openPrivacyPolicyPage() { engine::Links::open(configString("shell", "privacyPolicyUrl")); }

void PrivacyPolicy::start() { privacyPolicyDialogue->setActive(keys::policyshow.get() != 1); }

void PrivacyPolicy::answered() {
  privacyPolicyDialogue->setActive(false);
  keys::policyshow.set(1);
}

void PrivacyPolicy::yesClicked() { answered(); }
void PrivacyPolicy::noClicked() { answered(); }

void PrivacyPolicy::showPrivacyClicked() {
  // Opening the policy counts as an answer, and the dialogue is hidden before the page opens.
  answered();
  openPrivacyPolicyPage();
}

void PrivacyPolicy::check() { engine::Log::error("here"); }

void PrivacyPolicy::reflect(engine::Reflector<PrivacyPolicy>& r) {
  r.field("privacyPolicyDialogue", &PrivacyPolicy::privacyPolicyDialogue)
      .method("yesClicked", &PrivacyPolicy::yesClicked)
      .method("noClicked", &PrivacyPolicy::noClicked)
      .method("showPrivacyClicked", &PrivacyPolicy::showPrivacyClicked)
      .method("check", &PrivacyPolicy::check);
}

}  // namespace game

REGISTER_COMPONENT(game::PrivacyPolicy)
