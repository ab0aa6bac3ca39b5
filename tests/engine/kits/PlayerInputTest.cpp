// The player-input component follows the device last used until told not to.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/kits/PlayerInput.h"
#include "game/shell/MobileDisableAutoSwitchControls.h"

using namespace engine;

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

  auto* off = rt.createObject("Screen")->addComponent<MobileDisableAutoSwitchControls>();
  off->playerInput = pi;
  pi->SwitchCurrentControlScheme("Touch");
  Input::newFrame();
  rt.frame(1.0 / 60);  // its start runs before the first update
  Input::newFrame();
  Input::setKey("w", true);
  rt.frame(1.0 / 60);
  EXPECT_FALSE(pi->autoSwitch);
  EXPECT_EQ(pi->currentScheme(), "Touch");
}
