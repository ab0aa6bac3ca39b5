// The player-input component follows the device last used until told not to.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/kits/PlayerInput.h"

using namespace engine;

// Feeds key presses into the static Input state and runs single frames to see which control scheme
// the component settles on.
TEST(PlayerInput, FollowsTheLastDeviceUntilAutoSwitchIsOff) {
  Runtime rt;
  GameObject* go = rt.createObject("Input");
  auto* pi = go->addComponent<PlayerInput>();
  rt.frame(1.0 / 60);
  EXPECT_EQ(pi->currentScheme(), "Touch");
  Input::newFrame();
  Input::setKey("gamepad a", true);
  rt.frame(1.0 / 60);
  EXPECT_EQ(pi->currentScheme(), "Gamepad");

  pi->autoSwitch = false;
  // Puts the scheme back by hand; the key press in the next frame must leave it alone.
  pi->SwitchCurrentControlScheme("Touch");
  Input::newFrame();
  Input::setKey("w", true);
  rt.frame(1.0 / 60);
  EXPECT_EQ(pi->currentScheme(), "Touch");
}
