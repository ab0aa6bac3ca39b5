// The vehicle camera: a chase that swings round after the target, the fixed
// views, and taking up a new target at once.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleCamera.h"

using namespace engine;

namespace {

// Each test gets a new fixture, with the truck at the origin and the camera set to follow 10
// behind and 4 above. The runtime owns both objects; the pointers here are borrowed and last as
// long as `rt` does.
class Camera : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    truck = &rt.createObject("Truck")->transform();
    cam = rt.createObject("Camera")->addComponent<VehicleCamera>();
    cam->distance = 10;
    cam->height = 4;
    cam->target = truck;
  }
  // How far behind and above the target the camera is, along the target's heading.
  glm::vec3 offset() const {
    // Sideways and forward distances are measured on the truck's own axes, the height on the
    // world's. A settled chase reads (0, 4, -10), negative z being behind.
    const glm::vec3 d = cam->transform().position() - truck->position();
    return {glm::dot(d, truck->right()), d.y, glm::dot(d, truck->forward())};
  }
  bool looksAtTruck() const {
    // The aim is a point lookAtHeight above the truck's position, not the position itself.
    const glm::vec3 to =
        glm::normalize(truck->position() + glm::vec3(0, cam->lookAtHeight, 0) - cam->transform().position());
    // Both directions have length 1, so their dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    return glm::dot(cam->transform().forward(), to) > 0.999f;
  }
  Runtime rt;
  Transform* truck = nullptr;
  VehicleCamera* cam = nullptr;
};

TEST_F(Camera, TheChaseComesInFrontOfAWallBehindTheTarget) {
  GameObject* shed = rt.createObject("Shed");
  // The box is 2 deep, so it fills z -8 to -6 and stands between the truck and the usual place at
  // z -10.
  shed->transform().setPosition({0, 3, -7});
  shed->addComponent<BoxCollider>()->size = {20, 6, 2};
  rt.frame(1.0 / 60);
  EXPECT_GT(offset().z, -6.f) << "the camera stands before the wall, not inside it";
  // The other bound keeps the camera from being pulled in all the way to the truck.
  EXPECT_LT(offset().z, -3.f);
  EXPECT_TRUE(looksAtTruck());
}

TEST_F(Camera, ChaseSitsBehindAndAboveAndSwingsRoundAfterATurn) {
  rt.frame(1.0 / 60);
  // Exact after a single frame: the first placement is not eased in.
  EXPECT_NEAR(offset().z, -10, 1e-3f);
  EXPECT_NEAR(offset().y, 4, 1e-3f);
  EXPECT_TRUE(looksAtTruck());

  // The truck drives on and then turns to the right: the camera follows, late.
  for (int i = 0; i < 60; ++i) {
    // 0.2 a frame at 60 frames a second is 12 units a second. The check after the loop shows that
    // the distance does not stretch at speed.
    truck->translate({0, 0, 0.2f});
    rt.frame(1.0 / 60);
  }
  EXPECT_NEAR(offset().z, -10, 1e-3f);
  // Swings the truck's axes at once while the camera hangs back, so what was distance behind
  // becomes distance to the side.
  truck->setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  rt.frame(1.0 / 60);
  EXPECT_GT(offset().x, 5.f) << "a moment after the turn it is still off to the side";
  EXPECT_TRUE(looksAtTruck());
  rt.runFor(3.0);
  EXPECT_NEAR(offset().z, -10, 0.05f);
  EXPECT_NEAR(offset().x, 0, 0.05f);
  // It rises after the truck, damped.
  truck->setPosition(truck->position() + glm::vec3(0, 5, 0));
  rt.frame(1.0 / 60);
  // Lifting the truck by 5 leaves the camera about 1 below it (4 - 5), and one damped frame is not
  // enough to make that up.
  EXPECT_LT(offset().y, 0.f);
  rt.runFor(4.0);
  EXPECT_NEAR(offset().y, 4, 0.05f);
}

TEST_F(Camera, FixedViewsSitWhereTheyAreSetAndCycle) {
  // Away from the origin and turned, so a view that mixed up world and truck axes would land in
  // the wrong place.
  truck->setPositionAndRotation({5, 0, 5}, glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)));
  GameObject* seat = rt.createObject("Seat", truck);
  seat->transform().setLocalPosition({-0.4f, 2, 1.5f});
  struct Row {
    CameraView view;
    glm::vec3 local;  // where the camera is in the truck's frame
  };
  const Row rows[] = {{CameraView::ThirdPerson, {0, 7, -14}},
                      {CameraView::Wheel, cam->wheelViewOffset},
                      {CameraView::Inner, {0, 1.3f, 0.4f}}};
  for (const Row& r : rows) {
    cam->setView(r.view);
    rt.frame(1.0 / 60);
    // Taking the camera into the truck's frame cancels position and heading. One frame is enough
    // for each view, as these are not damped.
    EXPECT_NEAR(glm::length(truck->inverseTransformPoint(cam->transform().position()) - r.local), 0, 1e-3f)
        << static_cast<int>(r.view);
  }
  // The last row left the inner view on, so the seat replaces its built-in position from the next
  // frame.
  cam->innerView = &seat->transform();
  rt.frame(1.0 / 60);
  EXPECT_NEAR(glm::length(cam->transform().position() - seat->transform().position()), 0, 1e-4f);
  EXPECT_GT(glm::dot(cam->transform().forward(), truck->forward()), 0.999f) << "inner view looks ahead";

  // Starts from the inner view, the end of the cycle, so the first call wraps round to the chase.
  cam->ChangeCamera();
  EXPECT_EQ(cam->view, CameraView::Chase);
  cam->ChangeCamera();
  EXPECT_EQ(cam->view, CameraView::ThirdPerson);
}

TEST_F(Camera, ANewTargetIsTakenUpAtOnce) {
  // Lets the camera follow the truck first, so that there is an old position it could drift from.
  rt.runFrames(10);
  Transform* car = &rt.createObject("Car")->transform();
  car->setPositionAndRotation({50, 0, 0}, glm::angleAxis(glm::radians(-90.f), glm::vec3(0, 1, 0)));
  // The car faces along -x from x = 50, so 10 behind it is x = 60. Reaching that in one frame from
  // beside the truck rules out any easing.
  cam->setTarget(car);
  rt.frame(1.0 / 60);
  const glm::vec3 d = cam->transform().position() - car->position();
  EXPECT_NEAR(glm::dot(d, car->forward()), -10, 1e-3f);
  EXPECT_NEAR(d.y, 4, 1e-3f);
}

}  // namespace
