// Widgets: radial fill, slider, joystick, steering wheel, drag pad, and what
// the draw list holds.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Input.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using uitest::UiScene;

// Resolves no object and no template, which is enough to read a plain number: the reader demands a
// context, but a float has no references to look up.
struct NoContext : LoadContext {
  GameObject* objectById(std::string_view) override { return nullptr; }
  TemplateRef templateByName(std::string_view) override { return {}; }
};

TEST(UiImage, RadialFillStaysWithinZeroAndOne) {
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}};
  for (auto [set, expected] : cases) {
    Image img;
    img.setFillAmount(set);
    EXPECT_FLOAT_EQ(img.fillAmount(), expected) << "set " << set;
    // A park ring adds the frame time to what it reads back: it must stop at 1.
    img.setFillAmount(img.fillAmount() + 0.9f);
    // At most 1 rather than equal to it, because not every case gets there: 0 + 0.9 stays at 0.9,
    // while 0.3 + 0.9 is cut to 1.
    EXPECT_LE(img.fillAmount(), 1.f);
  }
  // A value written by a scene file reads clamped too.
  Image fromFile;
  NoContext ctx;
  // Goes through the reflected field by name instead of setFillAmount, so the limit has to hold on
  // this path as well.
  TypeRegistry::of<Image>()->findField("fillAmount")->read(&fromFile, json(2.5), ctx);
  EXPECT_FLOAT_EQ(fromFile.fillAmount(), 1.f);
}

TEST(UiImage, FilledImageDrawsItsFill) {
  UiScene s;
  auto* ring = s.image("Ring", {0, 0}, {100, 100})->getComponent<Image>();
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->setFillAmount(0.25f);
  UiDrawList list;
  s.ui.buildDrawList(list);
  // Must stop the test on a wrong count, since the checks below index the first command. They show
  // that the fill settings reach the draw list unchanged.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].quad.fill, UiFill::Radial360);
  EXPECT_FLOAT_EQ(list.commands[0].quad.fillAmount, 0.25f);
  EXPECT_EQ(list.commands[0].quad.fillOrigin, 2);
}

TEST(UiSlider, ChangeEventCarriesTheNewValue) {
  UiScene s;
  GameObject* go = s.box("Volume", {0, 0}, {1000, 50});
  auto* slider = go->addComponent<Slider>();
  std::vector<float> seen;
  // Records each event in order, so both the values and the number of notifications can be
  // checked.
  slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });

  slider->setValue(0.5f);
  slider->setValue(0.5f);                       // unchanged: no event
  slider->setValueWithoutNotify(0.1f);          // quiet
  slider->setValue(3);                          // clamped to the range
  ASSERT_TRUE(s.ui.press(*go, {0.25f, 0.5f}));  // a press jumps to the finger
  s.ui.dragTo(*go, {0.75f, 0.5f});
  s.ui.release(*go);
  // The four are 0.5, the clamped 1, the press at 0.25 and the drag to 0.75. The repeated value,
  // the quiet setter and the release add none.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0], 0.5f);
  EXPECT_FLOAT_EQ(seen[1], 1.f);
  EXPECT_NEAR(seen[2], 0.25f, 1e-4f);
  EXPECT_NEAR(seen[3], 0.75f, 1e-4f);
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);

  // Whole numbers over a range, and a vertical slider.
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  // 0.33 of the range 0 to 10 is 3.3, which whole numbers round to 3.
  s.ui.press(*go, {0.33f, 0.5f});
  s.ui.release(*go);
  EXPECT_FLOAT_EQ(slider->value(), 3.f);
  EXPECT_FLOAT_EQ(seen.back(), 3.f);
  slider->direction = SliderDirection::BottomToTop;
  // The finger's height counts now: 0.8 gives 8, while reading the width as before would give 5.
  s.ui.press(*go, {0.5f, 0.8f});
  s.ui.release(*go);
  EXPECT_FLOAT_EQ(slider->value(), 8.f);

  // Not interactable: fingers leave it alone.
  slider->interactable = false;
  // Would set 1 if it were taken, so the value staying at 8 shows that the press was ignored.
  s.ui.press(*go, {0.5f, 0.1f});
  s.ui.release(*go);
  EXPECT_FLOAT_EQ(slider->value(), 8.f);
}

TEST(UiJoystick, ReportsItsNamedAxes) {
  UiScene s;
  GameObject* go = s.box("ForkStick", {100, 100}, {400, 400});
  auto* stick = go->addComponent<Joystick>();
  stick->horizontalAxis = "HorizontalFork";
  stick->verticalAxis = "VerticalFork";
  // Nothing has been touched yet, and a stick at rest reads 0.
  EXPECT_EQ(Joystick::axis("HorizontalFork"), 0.f);

  struct Step {
    glm::vec2 uv;  // finger position in the joystick's rectangle
    float x, y;
  };
  // The middle of the rectangle is zero and its edges are 1, so 0.25 across gives (0.25 - 0.5) x 2
  // = -0.5. The corner would be (1, 1), longer than 1, and is pulled back to the unit circle at
  // 0.7071 each way.
  const Step steps[] = {{{1, 0.5f}, 1, 0},
                        {{0.5f, 1}, 0, 1},
                        {{0.5f, 0.5f}, 0, 0},
                        {{0.25f, 0.5f}, -0.5f, 0},
                        {{1, 1}, 0.7071f, 0.7071f}};
  // One press serves all the steps; each drag then replaces the position before it.
  ASSERT_TRUE(s.ui.press(*go, steps[0].uv));
  for (const Step& st : steps) {
    s.ui.dragTo(*go, st.uv);
    EXPECT_NEAR(Joystick::axis("HorizontalFork"), st.x, 1e-3f);
    EXPECT_NEAR(Joystick::axis("VerticalFork"), st.y, 1e-3f);
  }
  EXPECT_EQ(Joystick::axis("Horizontal"), 0.f) << "unknown names read 0";
  s.ui.release(*go);
  EXPECT_EQ(stick->value(), glm::vec2(0));

  // Its length is about 0.99, inside the unit circle, so both parts are kept as given.
  stick->setValue({0.7f, 0.7f});
  EXPECT_FLOAT_EQ(Joystick::axis("VerticalFork"), 0.7f);
  go->setActive(false);
  EXPECT_EQ(Joystick::axis("VerticalFork"), 0.f) << "a hidden joystick lets go";
}

TEST(UiSteeringWheel, TurnsWithTheFingerAndReturns) {
  UiScene s;
  GameObject* go = s.box("Wheel", {100, 100}, {500, 500});
  auto* wheel = go->addComponent<SteeringWheel>();
  // Sets what a full value means: the quarter turn below is 90 of 180 degrees, hence 0.5.
  wheel->maximumAngle = 180;
  ASSERT_TRUE(s.ui.press(*go, {0.5f, 1}));  // top of the wheel
  s.ui.dragTo(*go, {1, 0.5f});              // quarter turn clockwise
  EXPECT_NEAR(wheel->value(), 0.5f, 1e-3f);
  EXPECT_NEAR(Joystick::axis("Steering"), 0.5f, 1e-3f);
  // Goes round in quarter turns so that the direction of each step is clear. The finger ends where
  // it began, so the result of 1 can come only from adding up the turns, 360 degrees held at 180.
  s.ui.dragTo(*go, {0.5f, 0});
  s.ui.dragTo(*go, {0, 0.5f});
  s.ui.dragTo(*go, {0.5f, 1});  // a full turn: held at the limit
  EXPECT_NEAR(wheel->value(), 1.f, 1e-3f);
  s.ui.release(*go);
  s.rt.runFrames(60);  // 400 degrees a second brings it back within a second
  // Compared exactly: the return takes 180/400 = 0.45 seconds and then rests on zero without
  // swinging past it.
  EXPECT_EQ(wheel->value(), 0.f);
}

TEST(UiSteeringWheel, ShowsSteeringFromElsewhereWithoutPublishingIt) {
  UiScene s;
  GameObject* go = s.box("Wheel", {100, 100}, {500, 500});
  auto* wheel = go->addComponent<SteeringWheel>();
  wheel->maximumAngle = 180;
  // Half of the 180 degree limit to the left, hence the drawn -90. The wheel's own value and its
  // axis stay untouched, so shown steering is not fed back as input.
  wheel->showTurn(-0.5f);  // the keys steer half left
  EXPECT_EQ(wheel->drawnAngle(), -90.f);
  EXPECT_EQ(wheel->value(), 0.f) << "a picture only";
  EXPECT_EQ(Joystick::axis("Steering"), 0.f);
  ASSERT_TRUE(s.ui.press(*go, {0.5f, 1}));
  s.ui.dragTo(*go, {1, 0.5f});
  // The finger's quarter turn replaces the shown -90 instead of being added to it, which would
  // give 0.
  EXPECT_NEAR(wheel->drawnAngle(), 90.f, 1e-3f) << "a finger on the wheel wins";
}

TEST(UiDragPad, DeltaShowsInTheNextFrame) {
  UiScene s;
  Screen::setSize(960, 540);  // half a canvas unit per pixel
  GameObject* go = s.box("TrackPad", {0, 0}, {1920, 1080});
  auto* pad = go->addComponent<DragPad>();
  pad->horizontalAxis = "Mouse X";
  pad->sensitivity = 0.5f;
  s.ui.press(*go, {0.5f, 0.5f});
  // Moves a tenth of the pad: 192 canvas units to the right and 108 down, which is negative
  // because y runs up.
  s.ui.dragTo(*go, {0.6f, 0.4f});
  s.rt.frame(1.0 / 60);
  EXPECT_NEAR(pad->delta().x, 192, 1e-3f);
  EXPECT_NEAR(pad->delta().y, -108, 1e-3f);
  // The axis carries the delta times the sensitivity: 192 x 0.5 = 96.
  EXPECT_NEAR(Joystick::axis("Mouse X"), 96, 1e-3f);
  // The finger is still down but has not moved, so the delta falls back to zero; it belongs to a
  // single frame.
  s.rt.frame(1.0 / 60);
  EXPECT_EQ(pad->delta(), glm::vec2(0));
}

TEST(UiDrawList, OrderFollowsCanvasesThenTheHierarchy) {
  UiScene s;
  // Puts the first canvas above the one created after it, so the sort order and not the creation
  // order must decide.
  s.canvas->sortOrder = 2;
  GameObject* lowCanvas = s.rt.createObject("Hud");
  lowCanvas->addComponent<Canvas>()->sortOrder = 1;
  s.image("Top", {0, 0}, {10, 10})->getComponent<Image>()->sprite = "top";
  GameObject* panel = s.image("Panel", {0, 0}, {10, 10});
  panel->getComponent<Image>()->sprite = "panel";
  s.image("Inner", {0, 0}, {10, 10}, panel)->getComponent<Image>()->sprite = "inner";
  s.image("Low", {0, 0}, {10, 10}, lowCanvas)->getComponent<Image>()->sprite = "low";
  s.image("Gone", {0, 0}, {10, 10})->setActive(false);
  GameObject* label = s.box("Label", {0, 0}, {10, 10}, panel);
  label->addComponent<Text>()->text = "Hello";

  UiDrawList list;
  s.ui.buildDrawList(list);
  std::vector<std::string> order;
  // A command is either text or a quad, and its kind says which part holds the name to compare.
  for (auto& c : list.commands) order.push_back(c.kind == UiDrawCommand::Kind::Text ? c.text.text : c.quad.sprite);
  // The lower canvas comes first. Within a canvas a parent precedes its children and siblings keep
  // their order, so both of the panel's children follow it; the inactive image is absent.
  EXPECT_EQ(order, (std::vector<std::string>{"low", "top", "panel", "inner", "Hello"}));
}

TEST(UiDrawList, ButtonStateTintsItsGraphicAndKeysShowAHint) {
  UiScene s;
  Button* b = s.button("Brake", {100, 100}, {300, 200}, nullptr);
  b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  b->key = "space";
  UiDrawList list;
  s.ui.press(b->gameObject());
  s.ui.buildDrawList(list);
  ASSERT_FALSE(list.commands.empty());
  // The button's graphic is the first command, tinted while the press is held.
  EXPECT_EQ(list.commands[0].quad.color, (Color{0.5f, 0.5f, 0.5f, 1}));
  bool hint = false;
  // Searches the whole list, so the hint's place in it does not matter. The key "space" is shown
  // with a capital.
  for (auto& c : list.commands) hint |= c.kind == UiDrawCommand::Kind::Text && c.text.text == "Space";
  EXPECT_TRUE(hint);

  s.ui.release(b->gameObject());
  s.image("Cover", {0, 0}, {1920, 1080});
  // Reuses the filled list: building has to replace the old commands, or the earlier hint would
  // still be found below.
  s.ui.buildDrawList(list);
  for (auto& c : list.commands) EXPECT_NE(c.text.text, "Space") << "no hint for a covered button";
}

}  // namespace
