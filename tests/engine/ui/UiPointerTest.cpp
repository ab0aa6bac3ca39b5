// Finger routing: what a tap reaches, held buttons, the mouse through Input,
// key-bound buttons, and taps on a scene built from a file.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Input.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using uitest::UiScene;

// A game component whose operation a button is bound to in a scene file.
class TapTarget : public Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  // Publishes Hit under the name that the "call" entry in the scene text of the last test uses.
  static void reflect(Reflector<TapTarget>& r) { r.method("Hit", &TapTarget::Hit); }
};
// Lets a scene file create this component from its "type" name.
REGISTER_COMPONENT(TapTarget)

TEST(UiPointer, TapReachesTheButtonOnceAndOnlyWhenTappable) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture: they change the scene through their
    // two arguments, after the button has been built.
    void (*arrange)(UiScene&, Button&);
    // Stands for two expectations at once, the result of tap() and whether exactly one click was
    // counted.
    bool reached;
  };
  const Case cases[] = {
      {"plain button", [](UiScene&, Button&) {}, true},
      {"label on top of the button does not block it",
       [](UiScene& s, Button& b) {
         // The label is a child of the button and the same 200 x 100 size, so it lies over the
         // whole of it.
         s.box("Label", {0, 0}, {200, 100}, &b.gameObject())->addComponent<Text>()->text = "Go";
       },
       true},
      {"panel drawn before the button does not cover it",
       [](UiScene& s, Button&) {
         // Being created last would put this panel on top; sibling index 0 moves it ahead of the
         // holder and so beneath the button.
         s.image("Back", {0, 0}, {1920, 1080})->transform().setSiblingIndex(0);
       },
       true},
      {"object switched off", [](UiScene&, Button& b) { b.gameObject().setActive(false); }, false},
      {"parent switched off", [](UiScene& s, Button&) { s.canvasObject->findChild("Holder")->setActive(false); },
       false},
      {"canvas switched off", [](UiScene& s, Button&) { s.canvas->setEnabled(false); }, false},
      {"not interactable", [](UiScene&, Button& b) { b.interactable = false; }, false},
      {"covered by a panel drawn later",
       [](UiScene& s, Button&) {
         // Added to the canvas after the holder, so it comes later among the siblings and lies
         // over everything inside the holder.
         s.image("Cover", {0, 0}, {1920, 1080});
       },
       false},
      {"covered by an invisible touch target",
       [](UiScene& s, Button&) {
         // Spans the button's centre at (200, 150) but not its edges. Full transparency does not
         // stop an image from taking the touch.
         s.image("Glass", {150, 120}, {250, 250})->getComponent<Image>()->color = Color::clear();
       },
       false},
      {"covered by a canvas with a higher sort order",
       [](UiScene& s, Button&) {
         GameObject* top = s.rt.createObject("Popup");
         // Sort order ranks whole canvases, so this dialog beats the button whatever their places
         // in the hierarchy.
         top->addComponent<Canvas>()->sortOrder = 5;
         s.image("Dialog", {0, 0}, {1920, 1080}, top);
       },
       false},
      {"a cover that does not take touches",
       [](UiScene& s, Button&) {
         // Lies over the button just as the cover above does, but with raycastTarget off the touch
         // passes through.
         s.image("Shade", {0, 0}, {1920, 1080})->getComponent<Image>()->raycastTarget = false;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiScene s;
    GameObject* holder = s.box("Holder", {0, 0}, {1920, 1080});
    int clicks = 0;
    // The click listener keeps the address of `clicks`, so the counter has to stay in scope while
    // the button can still click.
    Button* b = s.button("Play", {100, 100}, {300, 200}, &clicks, holder);
    c.arrange(s, *b);
    EXPECT_EQ(s.ui.tap(b->gameObject()), c.reached);
    // Counted apart from tap()'s result, since a tap could reach the button and still click it
    // twice.
    EXPECT_EQ(clicks, c.reached ? 1 : 0);
  }
}

TEST(UiPointer, MouseClickThroughInputClicksOnce) {
  UiScene s;
  int clicks = 0;
  Button* b = s.button("Play", {100, 100}, {300, 200}, &clicks);
  // In window pixels with y down: the centre (200, 150) in canvas units becomes (200, 930).
  const glm::vec2 centre = *s.ui.centreOf(b->gameObject());
  EXPECT_TRUE(s.ui.pointerOverInterface(centre));
  // The canvas covers this point too, but nothing that takes touches is there, so it does not
  // count as interface.
  EXPECT_FALSE(s.ui.pointerOverInterface({1500, 500}));
  // The order matters: newFrame opens a new input frame, setPointer writes into it, and the
  // runtime's frame then lets the interface act on it.
  auto frame = [&](glm::vec2 at, bool held) {
    Input::newFrame();
    Input::setPointer(at, held);
    s.rt.frame(1.0 / 60);
  };
  frame(centre, true);
  EXPECT_TRUE(b->isPressed());
  // Repeats the held and then the released state, so that a click sent per frame rather than per
  // change would show up as a count above one.
  frame(centre, true);
  frame(centre, false);
  frame(centre, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isPressed());

  // Pressed on the button, let go elsewhere: no click.
  frame(centre, true);
  // The pointer slides off while still held, so the release lands away from the button that took
  // the press.
  frame({1500, 500}, true);
  frame({1500, 500}, false);
  EXPECT_EQ(clicks, 1);

  // Press and release inside one frame still count as one tap.
  Input::newFrame();
  Input::setPointer(centre, true);
  // The frame ends in the same "up" state as the one before it, so comparing states between frames
  // would miss this tap; the press itself has to be remembered.
  Input::setPointer(centre, false);
  s.rt.frame(1.0 / 60);
  EXPECT_EQ(clicks, 2);
}

TEST(UiPointer, HeldButtonGetsItsReleaseEvenWhenHiddenMeanwhile) {
  UiScene s;
  int clicks = 0, downs = 0, ups = 0;
  Button* b = s.button("Gas", {100, 100}, {300, 200}, &clicks);
  b->onPointerDown.addListener([&] { ++downs; });
  b->onPointerUp.addListener([&] { ++ups; });

  ASSERT_TRUE(s.ui.press(b->gameObject()));
  // Frames passing during a hold neither repeat the press nor end it.
  s.rt.runFrames(3);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  EXPECT_TRUE(s.ui.release(b->gameObject()));
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1);

  ASSERT_TRUE(s.ui.press(b->gameObject()));
  // Hidden between press and release: the release event still arrives, so whatever the press
  // switched on can be switched off, but the click is dropped.
  b->gameObject().setActive(false);
  s.ui.release(b->gameObject());
  EXPECT_EQ(ups, 2) << "the held flag must be cleared";
  EXPECT_EQ(clicks, 1) << "a hidden button does not click";

  // A button made unpressable takes no press, so it sends no release either.
  b->gameObject().setActive(true);
  b->interactable = false;
  EXPECT_FALSE(s.ui.press(b->gameObject()));
  s.ui.release(b->gameObject());
  // Two presses were accepted and both were released; the refused third one adds to neither count.
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

TEST(UiPointer, KeyActsOnItsButtonWhileInView) {
  UiScene s;
  int clicks = 0, downs = 0;
  Button* brake = s.button("Handbrake", {100, 100}, {300, 200}, &clicks);
  brake->key = "space";
  brake->onPointerDown.addListener([&] { ++downs; });
  // Same order as for the pointer: open the input frame, set the key, then run the frame that
  // reads it.
  auto key = [&](bool down) {
    Input::newFrame();
    Input::setKey("space", down);
    s.rt.frame(1.0 / 60);
  };
  key(true);
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(brake->isPressed());
  // A key still held from the frame before must not press again; the single click below covers
  // this.
  key(true);
  key(false);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(brake->isPressed());

  brake->gameObject().setActive(false);
  key(true);
  key(false);
  brake->gameObject().setActive(true);
  // The button is visible again by now, so the cover alone has to block the second key press.
  GameObject* cover = s.image("Pause", {0, 0}, {1920, 1080});
  key(true);
  key(false);
  EXPECT_EQ(clicks, 1) << "hidden or covered buttons ignore their key";
  // Shows that the refusals left nothing behind: once uncovered, the same key works again.
  cover->setActive(false);
  key(true);
  key(false);
  EXPECT_EQ(clicks, 2);
}

TEST(UiPointer, PointerEventsOnAPlainImage) {
  UiScene s;
  GameObject* pad = s.image("Pedal", {0, 0}, {200, 200});
  // There is no Button here. The image takes the touch and this component turns it into events.
  auto* events = pad->addComponent<PointerEvents>();
  std::vector<std::string> seen;
  events->onPointerDown.addListener([&] { seen.push_back("down"); });
  events->onPointerUp.addListener([&] { seen.push_back("up"); });
  events->onClick.addListener([&] { seen.push_back("click"); });
  EXPECT_TRUE(s.ui.tap(*pad));
  // Fixes the order as well as the set: the release is reported before the click.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(UiPointer, TapOnAButtonFromASceneFileCallsItsBoundOperationOnce) {
  // The target "#game/TapTarget" names an object by its id and then a component type on it.
  // Anchors at 0.5 with these offsets give a 200 x 100 button in the middle of the canvas.
  const json doc = json::parse(R"({ "objects": [
    { "name": "Game", "id": "game", "components": [ { "type": "TapTarget" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Play", "components": [
        { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
          "offsetMin": [-100, -50], "offsetMax": [100, 50] },
        { "type": "Image", "color": [0.2, 0.6, 1, 1] },
        { "type": "Button", "onClick": [ { "target": "#game/TapTarget", "call": "Hit" } ] } ] } ] } ] })");
  Runtime rt;
  BuiltTree tree = buildScene(doc, "tap.scene.json");
  // The message is built only when the check fails, so front() isn't called on a successful load.
  ASSERT_TRUE(tree.ok()) << tree.errors.front();
  // Hands the built objects over to the runtime; the tree's roots are moved from and must not be
  // used afterwards.
  rt.adoptRoots(std::move(tree.roots), rt.createScene("Tap"));
  UiSystem& ui = rt.system<UiSystem>();
  EXPECT_TRUE(ui.tap("Canvas/Play"));
  // Extra frames give a second, late call the chance to show up in the count.
  rt.runFrames(2);
  EXPECT_EQ(rt.find("Game")->getComponent<TapTarget>()->hits, 1);
}

}  // namespace
