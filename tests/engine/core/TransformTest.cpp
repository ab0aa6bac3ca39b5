// Euler angles and quaternion components follow the game's conventions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

TEST(TransformConventions, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 90, 0}},   {{0, -90, 0}, {0, 270, 0}},   {{0, 450, 0}, {0, 90, 0}},  {{30, 0, 0}, {30, 0, 0}},
      {{-30, 0, 0}, {330, 0, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 0, -45}, {0, 0, 315}},
  };
  for (const Case& c : cases) {
    const glm::vec3 e = quatToEuler(eulerToQuat(c.in));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-3f) << "in " << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST(TransformConventions, TurnsAndAxes) {
  Runtime rt;
  Transform& t = rt.createObject("T")->transform();
  t.setLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(1, 0, 0)), 0.f, 1e-5f) << "+90 about Y turns forward to +X";

  t.setLocalRotation(glm::quat(1, 0, 0, 0));
  t.rotate({1, 0, 0}, 60);
  EXPECT_NEAR(t.localRotation().x, std::sin(glm::radians(30.f)), 1e-5f) << "a turn of +60 about X gives x = sin(30)";
  t.rotate({1, 0, 0}, -60);
  EXPECT_NEAR(t.localRotation().x, 0.f, 1e-5f);

  // Local turns follow the object's own axes; world turns the world's.
  t.setLocalEulerAngles({0, 90, 0});
  t.rotate({1, 0, 0}, 10, Space::Self);
  EXPECT_NEAR(t.localEulerAngles().x, 10.f, 1e-3f);
  EXPECT_NEAR(t.localEulerAngles().y, 90.f, 1e-3f);
}

TEST(TransformConventions, ChildFollowsParentAndPointsConvert) {
  Runtime rt;
  GameObject* p = rt.createObject("P");
  GameObject* c = rt.createObject("C", &p->transform());
  c->transform().setLocalPosition({0, 0, 2});
  p->transform().setPosition({1, 0, 0});
  p->transform().setLocalEulerAngles({0, 180, 0});
  p->transform().setLocalScale({2, 2, 2});
  EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(1, 0, -4)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::distance(p->transform().inverseTransformPoint(c->transform().position()), glm::vec3(0, 0, 2)), 0.f,
              1e-4f);
  c->transform().hasChanged = false;
  p->transform().translate({0, 1, 0}, Space::World);
  EXPECT_TRUE(c->transform().hasChanged) << "moving a parent marks its children as moved";
}

}  // namespace

#include "engine/core/Input.h"

namespace {

TEST(InputKeys, PadButtonsPressTheKeysScreensBind) {
  Runtime rt;
  Input::newFrame();
  Input::setKey("gamepad start", true);
  EXPECT_TRUE(Input::getKey("escape"));
  EXPECT_TRUE(Input::getKeyDown("escape"));
  Input::newFrame();
  Input::setKey("gamepad start", false);
  EXPECT_FALSE(Input::getKey("escape"));
  EXPECT_TRUE(Input::getKeyUp("escape"));
  Input::setKey("d", true);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f);
  Input::setAxis("gamepad lx", -1.f);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.f) << "keyboard and stick add up";
  Input::setAxis("gamepad lx", 3.f);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f) << "clamped to 1";
}

}  // namespace
