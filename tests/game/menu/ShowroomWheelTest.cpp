// The showroom's wheel visuals: a wheel mesh sits on the ground its physics
// wheel's ray finds (one radius above the hit), hangs at full suspension
// travel when the ray finds nothing, and turns with the steering.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/menu/TruckSelWheelVisual.h"
#include "tests/game/menu/MenuRig.h"

namespace menutest {
namespace {

TEST_F(MenuTest, WheelMeshesRestOnTheGroundOrHangAtFullTravel) {
  struct Case {
    float mountHeight;
    float meshHeight;  // radius 0.4, travel 0.3: ground within reach up to 0.7 below the mount
  };
  for (const Case c : {Case{0.6f, 0.4f}, Case{2.0f, 1.7f}}) {
    SCOPED_TRACE(c.mountHeight);
    engine::Runtime rt;
    GameObject* ground = rt.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<engine::BoxCollider>()->size = {20, 1, 20};

    GameObject* truck = rt.createObject("Truck");
    truck->transform().setPosition({0, c.mountHeight, 0});
    truck->addComponent<engine::Rigidbody>()->setKinematic(true);
    auto* chassis = truck->addComponent<engine::BoxCollider>();  // the body's own shape never counts as ground
    chassis->size = {2, 0.2f, 4};
    chassis->center = {0, -0.2f, 0};
    auto* wheel = rt.createObject("WheelFL", &truck->transform())->addComponent<engine::WheelCollider>();
    wheel->radius = 0.4f;
    wheel->suspensionDistance = 0.3f;
    wheel->steerAngle = 25;
    GameObject* mesh = rt.createObject("TyreFL", &truck->transform());
    auto* visual = truck->addComponent<TruckSelWheelVisual>();
    visual->wheel = wheel;
    visual->wheelMesh = &mesh->transform();

    rt.runFrames(3);
    EXPECT_NEAR(mesh->transform().position().y, c.meshHeight, 1e-3);
    EXPECT_NEAR(mesh->transform().localEulerAngles().y, 25, 0.01);
  }
}

}  // namespace
}  // namespace menutest
