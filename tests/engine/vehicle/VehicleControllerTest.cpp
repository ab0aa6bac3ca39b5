// The vehicle controller: every control scheme, the keyboard and gamepad,
// engine and control switches, gears and engine pitch, the trailer hitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "VehicleFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Joints.h"
#include "engine/ui/Screen.h"
#include "engine/vehicle/DrivingInput.h"

using namespace engine;
using vehicletest::car;
using vehicletest::ground;

namespace {

// Gives each test a new runtime with ground to drive on and a set of touch controls. Tests add
// their own vehicles, press the controls through `buttons`, and then run time forward for the
// physics to answer.
class Driving : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::setEcho(false);
    ground(rt);
    buttons = rt.createObject("Buttons")->addComponent<DrivingInput>();
  }
  Runtime rt;
  DrivingInput* buttons = nullptr;
};

TEST_F(Driving, TouchButtonsDriveShiftUpBrakeAndReverse) {
  VehicleController* v = car(rt, "Car", {0, 0.9f, 0});
  // Gives the car time to settle on its wheels before anything is measured.
  rt.runFor(0.5);
  EXPECT_TRUE(v->engineRunning());
  EXPECT_EQ(VehicleController::active(), v);
  // Taken before the gas is pressed, as the base for the comparison after the run.
  const float idle = v->enginePitch();

  buttons->GasPressed();
  rt.runFor(2.0);
  const float early = v->speed();
  const int earlyGear = v->gear();
  rt.runFor(6.0);
  EXPECT_GT(v->speed(), early);
  EXPECT_GT(v->speed(), 50.f) << "km/h";
  EXPECT_GT(v->gear(), earlyGear) << "shifted up";
  EXPECT_GT(v->enginePitch(), idle);
  // forwardSpeed is in metres a second and speed in km/h, hence 3.6: 50 km/h is about 13.9 m/s.
  EXPECT_NEAR(v->forwardSpeed() * 3.6f, v->speed(), 1.f) << "straight ahead";

  buttons->GasReleased();
  buttons->BrakePressed();
  // Brakes for at most 600 frames, 10 seconds, and stops at the first one at walking pace or less.
  // The reverse checks below make sense only from there, so a failure ends the test.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 600 && v->speed() > 1; ++i) rt.frame(1.0 / 60);
    return v->speed() <= 1;
  }());
  rt.runFor(3.0);  // still holding the brake: it backs up
  EXPECT_LT(v->forwardSpeed(), -1.f);
  EXPECT_EQ(v->gear(), -1);
  // Leaves 1 km/h above the reverse limit for overshoot.
  EXPECT_LE(v->speed(), v->maxReverseSpeed + 1);
}

// Each scheme steers from its own control; keyboard and gamepad work in all.
TEST(DrivingSchemes, EachSchemeSteersFromItsOwnControl) {
  struct Row {
    const char* what;
    ControlScheme scheme;
    // Applied once, after the car has settled; the input then stays as set for the rest of the
    // row.
    std::function<void(DrivingInput&)> steer;
    float side;  // +1 right, -1 left, 0 straight on
  };
  const Row rows[] = {
      {"touch: right button", ControlScheme::TouchButtons, [](DrivingInput& b) { b.RightPressed(); }, 1},
      {"touch: left button", ControlScheme::TouchButtons, [](DrivingInput& b) { b.LeftPressed(); }, -1},
      {"wheel widget", ControlScheme::SteeringWheel, [](DrivingInput& b) { b.SetSteeringWheel(-0.8f); }, -1},
      {"wheel scheme ignores the buttons", ControlScheme::SteeringWheel, [](DrivingInput& b) { b.RightPressed(); }, 0},
      {"tilt from the device", ControlScheme::Tilt, [](DrivingInput&) { Input::setAxis("tilt", 0.7f); }, 1},
      {"tilt from the mouse", ControlScheme::Tilt,
       [](DrivingInput&) {
         // A tenth of the way across the window is left of the middle, so the car tilts left.
         Input::setPointer({Screen::width() * 0.1f, Screen::height() * 0.5f}, false);
       },
       -1},
      {"keyboard, any scheme", ControlScheme::SteeringWheel, [](DrivingInput&) { Input::setKey("d", true); }, 1},
      {"gamepad, any scheme", ControlScheme::Tilt, [](DrivingInput&) { Input::setAxis("gamepad lx", -1); }, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Built anew for each row, so that the car starts from the same place on the same ground.
    Runtime rt;
    Log::setEcho(false);
    ground(rt);
    auto* buttons = rt.createObject("Buttons")->addComponent<DrivingInput>();
    VehicleController::setControlScheme(r.scheme);
    VehicleController* v = car(rt, "Car", {0, 0.9f, 0});
    rt.runFor(0.5);
    // Pressed in every row, so the gas button has to work in all the schemes, whatever control
    // does the steering.
    buttons->GasPressed();
    r.steer(*buttons);
    rt.runFor(2.0);
    const float x = v->transform().position().x;
    // Staying at x = 0 would also be true of a parked car, so the distance along z has to show
    // that it drove.
    if (r.side == 0) {
      EXPECT_NEAR(x, 0.f, 0.1f);
      EXPECT_GT(v->transform().position().z, 3.f);
    } else {
      // Multiplying by the side lets one check serve both directions: x = -4 with side -1 gives 4.
      EXPECT_GT(x * r.side, 1.f);
      // An x part of 0.5 in a unit heading means at least 30 degrees away from straight on.
      EXPECT_GT(v->transform().forward().x * r.side, 0.5f) << "turned that way";
    }
  }
}

TEST_F(Driving, NoPlayerControlWithControlOffAndNoDriveWithTheEngineOff) {
  VehicleController* v = car(rt, "Car", {0, 0.9f, 0});
  rt.runFor(0.5);
  VehicleController::canControl = false;
  // The button and the key are left down for the rest of the test. With control back on, it is
  // then the stopped engine alone that keeps the car still, and it drives off after startEngine
  // without a new press.
  buttons->GasPressed();
  Input::setKey("w", true);
  rt.runFor(2.0);
  EXPECT_LT(v->speed(), 0.5f);

  VehicleController::canControl = true;
  v->stopEngine();
  rt.runFor(2.0);
  EXPECT_LT(v->speed(), 0.5f) << "a dead engine does not drive";
  EXPECT_EQ(v->gear(), 0);
  v->startEngine();
  rt.runFor(2.0);
  EXPECT_GT(v->speed(), 5.f);
}

TEST_F(Driving, StartEngineWhenCreatedDecidesForVehiclesMadeAfterIt) {
  VehicleController* first = car(rt, "First", {0, 0.9f, 0});
  // Changes nothing for the first car, which already exists; the second reads it on being made.
  VehicleController::startEngineWhenCreated = false;
  VehicleController* second = car(rt, "Second", {10, 0.9f, 0});
  rt.runFor(0.2);
  EXPECT_TRUE(first->engineRunning());
  EXPECT_FALSE(second->engineRunning());
  EXPECT_EQ(VehicleController::active(), second) << "the last one switched on";
  // Switching off the active vehicle hands the role back to the one still on.
  second->gameObject().setActive(false);
  EXPECT_EQ(VehicleController::active(), first);
}

TEST_F(Driving, EngineSoundRisesWithSpeedAndStopsWithTheEngine) {
  VehicleController* v = car(rt, "Car", {0, 0.9f, 0});
  auto clip = std::make_shared<AudioClip>();
  clip->name = "engine";
  clip->samples.assign(44100, 0.1f);
  auto* sound = v->gameObject().addComponent<AudioSource>();
  sound->clip = clip;
  // Without this the source could start by itself; now its playing shows that the controller
  // started it.
  sound->playOnAwake = false;
  rt.runFor(0.5);
  EXPECT_TRUE(sound->isPlaying());
  const float idle = sound->pitch;
  EXPECT_NEAR(idle, v->minEnginePitch, 0.05f);
  buttons->GasPressed();
  rt.runFor(1.5);
  EXPECT_GT(sound->pitch, idle + 0.2f);
  // The source takes the controller's pitch as it is, with no scaling of its own.
  EXPECT_FLOAT_EQ(sound->pitch, v->enginePitch());
  v->stopEngine();
  // The sound is stopped by the next update, so one frame has to pass before the check.
  rt.frame(1.0 / 60);
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(Driving, TruckPullsATrailerOnTheHitchAndLetsGo) {
  VehicleController* truck = car(rt, "Truck", {0, 0.9f, 0});
  // Given in the truck's own space: 2.6 behind its origin and slightly below it.
  truck->hitchPoint = {0, -0.1f, -2.6f};
  // A trailer with one axle at the back, its nose resting on the hitch.
  GameObject* trailer = rt.createObject("Trailer");
  trailer->transform().setPosition({0, 0.9f, -5.2f});
  trailer->addComponent<BoxCollider>()->size = {1.8f, 0.6f, 4.4f};
  auto* tb = trailer->addComponent<Rigidbody>();
  tb->mass = 600;
  // One wheel on each side, 1.6 behind the trailer's middle, so its front has no wheels and must
  // be carried by the hitch.
  for (float x : {-0.85f, 0.85f}) {
    GameObject* w = rt.createObject("TrailerWheel", &trailer->transform());
    w->transform().setLocalPosition({x, -0.25f, -1.6f});
    w->addComponent<WheelCollider>()->radius = 0.35f;
  }
  rt.frame(1.0 / 60);
  truck->attachTrailer(*tb);
  EXPECT_EQ(truck->trailer(), tb);
  // Measures how far apart the two ends of the joint are in world space. It reads the hinge on the
  // trailer, so it may be called only while one is attached.
  auto hitchGap = [&] {
    return glm::length(truck->transform().transformPoint(truck->hitchPoint) -
                       trailer->transform().transformPoint(trailer->getComponent<HingeJoint>()->anchor));
  };
  buttons->GasPressed();
  rt.runFor(4.0);
  EXPECT_LT(hitchGap(), 0.05f);
  EXPECT_GT(trailer->transform().position().z, 5.f) << "pulled along";
  buttons->RightPressed();
  rt.runFor(1.5);
  EXPECT_LT(hitchGap(), 0.05f);
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos has no
  // result, so it is clamped first.
  const float turned = glm::degrees(
      std::acos(std::clamp(glm::dot(truck->transform().forward(), trailer->transform().forward()), -1.f, 1.f)));
  EXPECT_GT(turned, 5.f) << "the trailer swings on the hinge, lagging the truck round the bend";
  EXPECT_LT(turned, 85.f);

  truck->detachTrailer();
  // The gas is still held, so the truck drives on by itself and the growing distance proves that
  // the joint is gone.
  buttons->RightReleased();
  rt.runFor(3.0);
  EXPECT_EQ(truck->trailer(), nullptr);
  EXPECT_GT(glm::length(truck->transform().position() - trailer->transform().position()), 10.f);
}

}  // namespace
