// The pause screens' settings rows, as the truck missions and the rescue mode
// both use them: a graphics choice sets its quality level and whites its own
// button, a control scheme reaches the vehicle controller and paints its
// image selected, and values outside the three leave everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Quality.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/missions/PauseSettings.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Ref;

// Each test builds its own Rows. The quality level and the scheme are read when it is constructed,
// before the test changes them, and the destructor puts them back, also when an ASSERT ends the
// test early.
struct Rows {
  engine::Runtime rt;
  const int quality = engine::Quality::level();
  const engine::ControlScheme scheme = engine::VehicleController::controlScheme();
  std::vector<Ref<Image>> graphics;
  Ref<Image> touch, steering, tilt;
  const std::string touchOn = "touch_on", touchOff = "touch_off", steerOn = "steer_on", steerOff = "steer_off",
                    tiltOn = "tilt_on", tiltOff = "tilt_off";
  Rows() {
    // The position in this list is the graphics value, so button 0 belongs to choice 0.
    for (int i = 0; i < 3; ++i) graphics.emplace_back(rt.createObject("Gfx")->addComponent<Image>());
    touch = rt.createObject("Touch")->addComponent<Image>();
    steering = rt.createObject("Steering")->addComponent<Image>();
    tilt = rt.createObject("Tilt")->addComponent<Image>();
  }
  // The parameter hides the member of the same name; the member keeps the scheme to restore. The
  // entries stand in scheme order: 0 touch, 1 steering, 2 tilt.
  bool applyScheme(int scheme) {
    return pausesettings::applyScheme(
        scheme, {{touch, touchOn, touchOff}, {steering, steerOn, steerOff}, {tilt, tiltOn, tiltOff}});
  }
  ~Rows() {  // the quality level and the scheme are the whole game's
    engine::Quality::setLevel(quality);
    engine::VehicleController::setControlScheme(scheme);
  }
  // One entry for each button, so a comparison also catches a second button left white.
  std::vector<bool> white() const {
    std::vector<bool> out;
    for (const auto& g : graphics) out.push_back(g->color == Color::white());
    return out;
  }
};

TEST(PauseSettings, AGraphicsChoiceSetsItsQualityAndWhitesItsButton) {
  struct Case {
    int graphic;
    int quality;
    std::vector<bool> white;
  };
  // Choices 0, 1 and 2 map to levels 3, 1 and 0: a higher choice means a lower level, and level 2
  // is never picked.
  for (const Case& c :
       {Case{0, 3, {true, false, false}}, Case{1, 1, {false, true, false}}, Case{2, 0, {false, false, true}}}) {
    SCOPED_TRACE(c.graphic);
    Rows r;
    // Level 2 is the expected result of none of the cases, so a call that changed nothing would
    // fail in all three.
    engine::Quality::setLevel(2);
    pausesettings::applyGraphics(r.graphics, c.graphic);
    EXPECT_EQ(engine::Quality::level(), c.quality);
    EXPECT_EQ(r.white(), c.white);
  }
}

TEST(PauseSettings, AnUnknownGraphicsValueOrSchemeChangesNothing) {
  Rows r;
  // Starts from a valid choice, so that "unchanged" has a definite meaning: level 1 and the middle
  // button white.
  pausesettings::applyGraphics(r.graphics, 1);
  // -1 and 3 lie just outside the valid range of 0 to 2 on either side.
  for (int bad : {-1, 3, 99}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(pausesettings::qualityLevelFor(bad), -1);
    pausesettings::applyGraphics(r.graphics, bad);
    EXPECT_EQ(engine::Quality::level(), 1);
    EXPECT_EQ(r.white(), (std::vector<bool>{false, true, false}));
  }
  ASSERT_TRUE(r.applyScheme(2));
  for (int bad : {-1, 3}) {
    EXPECT_FALSE(r.applyScheme(bad));
    EXPECT_EQ(engine::VehicleController::controlScheme(), static_cast<engine::ControlScheme>(2));
    EXPECT_EQ(r.tilt->sprite, r.tiltOn);
  }
}

TEST(PauseSettings, TheChosenSchemeReachesTheVehicleAndShowsItsSelectedSprite) {
  // The same rows serve all three schemes, so each later pass also checks that the image chosen
  // before goes back to its unselected sprite.
  Rows r;
  for (int scheme : {0, 1, 2}) {
    SCOPED_TRACE(scheme);
    ASSERT_TRUE(r.applyScheme(scheme));
    EXPECT_EQ(engine::VehicleController::controlScheme(), static_cast<engine::ControlScheme>(scheme));
    EXPECT_EQ(r.touch->sprite, scheme == 0 ? r.touchOn : r.touchOff);
    EXPECT_EQ(r.steering->sprite, scheme == 1 ? r.steerOn : r.steerOff);
    EXPECT_EQ(r.tilt->sprite, scheme == 2 ? r.tiltOn : r.tiltOff);
  }
}

}  // namespace
