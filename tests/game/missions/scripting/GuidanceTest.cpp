// The guidance arrows and level props: the arrow chain, the arrows that vanish
// once the clock runs, the colour steps, the trailer hitch's heading window,
// the far view and the random sky.
#include "ScriptingTestKit.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DeviceFacts.h"
#include "game/missions/GameManagerzz.h"
#include "game/missions/guidance/GuidanceArrows.h"
#include "game/missions/guidance/LevelCameras.h"
#include "game/missions/guidance/LevelProps.h"

using scriptingtest::ScriptingTest;

namespace {

class Guidance : public ScriptingTest {
 protected:
  // Only arrow 0 starts lit, which is the state the chain expects before its first trigger.
  ArrowShowScript* chain(int arrows) {
    auto* c = make("Truck")->addComponent<ArrowShowScript>();
    for (int i = 0; i < arrows; ++i) c->Arrows.push_back(make("Arrow" + std::to_string(i), i == 0));
    return c;
  }
  // Copies the state of all arrows at once, so a comparison also catches two arrows lit together.
  static std::vector<bool> lit(const ArrowShowScript& c) {
    std::vector<bool> out;
    for (const auto& a : c.Arrows) out.push_back(a->activeSelf());
    return out;
  }
};

TEST_F(Guidance, TheChainLightsArrowAfterArrowAndTheLastOneJustGoesOut) {
  // Sets the memory well above the 2500 MB limit, at or below which the chain would start dark.
  engine::DeviceFacts::setMemoryMb(4096);
  ArrowShowScript* c = chain(3);
  play(0.05);
  engine::Collider* arrow = tagged("Marker", "Arrow");
  engine::Collider* other = tagged("Sign", "Traffic");
  c->onTriggerEnter(*other);
  EXPECT_EQ(lit(*c), (std::vector<bool>{true, false, false})) << "only an arrow's trigger counts";
  c->onTriggerEnter(*arrow);
  EXPECT_EQ(lit(*c), (std::vector<bool>{false, true, false}));
  c->onTriggerEnter(*arrow);
  // The second trigger lit the last arrow and this third one puts it out. Arrowcount stays at 2,
  // the last index, so it never points past the end of the three arrows.
  c->onTriggerEnter(*arrow);
  EXPECT_EQ(lit(*c), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(c->Arrowcount, 2);
  c->onTriggerEnter(*arrow);
  EXPECT_EQ(lit(*c), (std::vector<bool>{false, false, false})) << "nothing lights after the last";
}

TEST_F(Guidance, OnASmallDeviceTheChainStartsDark) {
  // The two values sit on either side of the limit: 2500 MB still counts as small, 2501 MB does
  // not.
  for (int mb : {2500, 2501}) {
    engine::DeviceFacts::setMemoryMb(mb);
    ArrowShowScript* c = chain(2);
    play(0.05);
    EXPECT_EQ(c->Arrows[0]->activeSelf(), mb > 2500) << mb << " MB";
  }
  // Puts back an ample value, since the setting is not tied to this test's objects.
  engine::DeviceFacts::setMemoryMb(4096);
}

TEST_F(Guidance, ArrowsVanishAFixedTimeAfterTheClockStarts) {
  // a manager standing by: only its clock flag is read
  GameManagerzz* gm = make("Manager", false)->addComponent<GameManagerzz>();
  auto* start = make("StartArrow")->addComponent<ActiveFalseArrow>();
  auto* uturn = make("UTurnSign")->addComponent<UTurnActiveFalseArrow>();
  start->GameManagerzzScript = gm;
  uturn->GameManagerzzScript = gm;
  // Five seconds is longer than either delay, so arrows that counted from their own creation would
  // be gone already.
  play(5);
  EXPECT_TRUE(start->gameObject().activeSelf()) << "the clock has not started";
  gm->GameStart = true;
  // Counted from GameStart, the checks fall at 2.9, 3.1 and 4.1 s. The U-turn sign therefore goes
  // between the first two, and the start arrow between the last two.
  play(2.9);
  EXPECT_TRUE(uturn->gameObject().activeSelf());
  play(0.2);
  EXPECT_FALSE(uturn->gameObject().activeSelf());
  EXPECT_TRUE(start->gameObject().activeSelf());
  play(1);
  EXPECT_FALSE(start->gameObject().activeSelf());
}

TEST_F(Guidance, ColourArrowsStepThroughTheirColoursWithGameTime) {
  auto* cycle = make("Cycle")->addComponent<ColorChangeArrow>();
  auto* mesh = cycle->gameObject().addComponent<engine::MeshRenderer>();
  auto* flash = make("Flash")->addComponent<ArrowDirectionScrolling>();
  auto* flashMesh = flash->gameObject().addComponent<engine::MeshRenderer>();
  play(0.6);  // step 1 of the cycle (2 a second), an even flash (1 a second)
  EXPECT_EQ(mesh->color.g, 0.f) << "red";
  EXPECT_EQ(mesh->color.r, 1.f);
  // Red and white both have full red, so the blue channel is what tells them apart.
  EXPECT_EQ(flashMesh->color.b, 1.f) << "white";
  EXPECT_GT(flashMesh->textureOffset.x, 0.f) << "the texture scrolls";
  // Now at 1.1 s: the cycle, at two steps a second, is in step 2, and the flash, at one a second,
  // is in step 1, an odd one.
  play(0.5);
  EXPECT_EQ(mesh->color.r, 0.f) << "blue";
  EXPECT_EQ(flashMesh->color.b, 0.f) << "red";
  // The trigger toggles the component off; the offset is read right after it, so any further
  // scrolling would show as a difference.
  flash->DoActivateTrigger();
  const glm::vec2 held = flashMesh->textureOffset;
  play(0.5);
  EXPECT_EQ(flashMesh->textureOffset, held) << "toggled off, it stands";
}

TEST_F(Guidance, TheHitchButtonComesOnlyWithTheTrailerWithinTwentyDegrees) {
  auto* hitch = make("HitchPlace")->addComponent<TraileChainScript>();
  hitch->ChainVehicle = make("LooseTrailer");
  hitch->TrailerVehicle = make("HitchedTrailer", false);
  hitch->ChainTrailerBtn = make("HitchBtn", false);
  hitch->LevelClearCollider = make("Finish");
  hitch->VehicleFixedValue = 90;
  engine::Collider* truck = tagged("Truck", "PlayerTruck");
  // The wanted heading is 90. 110 and 70 are each exactly 20 degrees off and still refused, so the
  // window leaves out its own edge; 50 is 40 degrees off. The 100 used further down is 10 degrees
  // off and passes.
  for (float trailerYaw : {110.f, 70.f, 50.f}) {
    hitch->ChainVehicle->transform().setEulerAngles({0, trailerYaw, 0});
    play(0.05);
    hitch->onTriggerEnter(*truck);
    EXPECT_FALSE(hitch->ChainTrailerBtn->activeSelf()) << "trailer at " << trailerYaw;
    // Leaves the zone again, so that each heading is judged on a fresh entry.
    hitch->onTriggerExit(*truck);
  }
  hitch->ChainVehicle->transform().setEulerAngles({0, 100, 0});
  play(0.05);
  EXPECT_FALSE(hitch->LevelClearCollider->activeSelf()) << "hidden when it starts";
  hitch->onTriggerEnter(*truck);
  EXPECT_TRUE(hitch->ChainTrailerBtn->activeSelf());
  hitch->onTriggerExit(*truck);
  EXPECT_FALSE(hitch->ChainTrailerBtn->activeSelf()) << "leaving takes it away";
  hitch->onTriggerEnter(*truck);
  hitch->ChainTrailerBtn_Click();
  EXPECT_TRUE(hitch->TrailerVehicle->activeSelf());
  // The hitched trailer takes over the loose one's actual heading of 100, not the wanted 90, so
  // the swap does not make it jump. The tolerance allows for rounding in the angle conversion.
  EXPECT_NEAR(hitch->TrailerVehicle->transform().eulerAngles().y, 100, 0.01);
  EXPECT_FALSE(hitch->ChainVehicle->activeSelf());
  EXPECT_FALSE(hitch->ChainTrailerBtn->activeSelf());
  EXPECT_TRUE(hitch->LevelClearCollider->activeSelf());
}

TEST_F(Guidance, TheTrailerOpensTheFarViewAndTheSkyIsDrawnOnce) {
  auto* cam = make("MainCamera")->addComponent<engine::Camera>();
  auto* far = make("FarView")->addComponent<CameraFarIncrease>();
  far->MainCam = cam;
  // The cab's tag must not open the far view; only the trailer's tag does. The check below
  // therefore asks that the distance is not yet 500.
  far->onTriggerEnter(*tagged("Cab", "PlayerTruck"));
  EXPECT_NE(cam->farClipPlane, 500);
  far->onTriggerEnter(*tagged("Trailer", "PlayerTruckTrailer"));
  EXPECT_EQ(cam->farClipPlane, 500);

  // These settings stay enabled and receive the drawn sky, while the seven made below are disabled
  // and serve only as choices.
  auto* lit = make("Sky")->addComponent<engine::RenderSettings>();
  auto* sky = make("RandomSky")->addComponent<RandomSkyScript>();
  sky->Water = make("Water");
  for (int i = 0; i < 7; ++i) {
    auto* s = make("Sky" + std::to_string(i))->addComponent<engine::RenderSettings>();
    s->setEnabled(false);
    // The red value encodes the index, 0.3 for sky 3 for example, so the colour that arrives in
    // lit shows which sky was copied.
    s->skyColor = {0.1f * static_cast<float>(i), 0, 0, 1};
    sky->skyboxes.push_back(s);
  }
  play(0.05);
  // 150 lies outside the indices 0 to 6, so it can be told apart from any drawn sky.
  EXPECT_EQ(RandomSkyScript::LastSavedCheckPoint, 150) << "nothing drawn before a tenth of a second";
  play(0.1);
  const int drawn = RandomSkyScript::LastSavedCheckPoint;
  // The draw is random, so the test fixes only its range and then checks that colour and water
  // agree with whatever came out. Water belongs to sky 0 alone.
  ASSERT_GE(drawn, 0);
  ASSERT_LE(drawn, 6);
  EXPECT_FLOAT_EQ(lit->skyColor.r, 0.1f * static_cast<float>(drawn));
  EXPECT_EQ(sky->Water->activeSelf(), drawn == 0);
}

}  // namespace
