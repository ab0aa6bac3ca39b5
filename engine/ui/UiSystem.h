#pragma once
// The interface system: lays out every visible canvas, routes fingers to
// widgets, and turns the interface into draw commands.
//
// In the input phase of each frame the mouse acts as one finger (press,
// drag, release), and the keys of key-bound buttons act as fingers on those
// buttons. A finger goes to the topmost touch target under it (the last one
// drawn), then to the nearest object at or above it with a pointer handler.
// Hidden objects (inactive, or under a disabled canvas) take no fingers;
// a covered widget is not reached; a button that is not interactable swallows
// the finger without acting.
//
// Tests and the script runner tap widgets the same way: tap(object) presses
// and releases a finger at the object's centre, through the same hit test,
// and says whether the finger reached that object.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class AxisSource;
class Button;
class Canvas;
class Widget;

class UiSystem : public System {
 public:
  static constexpr int kMouse = 0;

  void input() override;

  // Layout, recomputed on every query so it always matches the objects.
  // An object's rectangle in window pixels; empty when it is not in view.
  std::optional<UiRect> rectOf(const GameObject& go);
  std::optional<glm::vec2> centreOf(const GameObject& go) { return pointIn(go, {0.5f, 0.5f}); }
  // A point of the object's rectangle: (0, 0) bottom left, (1, 1) top right.
  std::optional<glm::vec2> pointIn(const GameObject& go, glm::vec2 uv);
  bool inView(const GameObject& go) { return rectOf(go).has_value(); }
  // The topmost touch target at a window point, and the object a finger there would reach.
  GameObject* raycast(glm::vec2 point);
  GameObject* handlerAt(glm::vec2 point);
  // True when a finger at this point would land on the interface (so game
  // code that turns the camera by dragging can leave it alone).
  bool pointerOverInterface(glm::vec2 point) {
    layout();
    return raycast(point) != nullptr;
  }

  // Fingers by id, in window pixels (ids below 100 are free for front ends).
  struct Press {
    GameObject* hit = nullptr;      // the touch target under the finger
    GameObject* handler = nullptr;  // the object that took the press
  };
  Press pointerDown(int id, glm::vec2 point);
  void pointerMove(int id, glm::vec2 point);
  void pointerUp(int id, glm::vec2 point);
  bool fingerDown(int id) const { return fingers_.count(id) != 0; }

  // A finger as tests and scripts use it. Each returns whether the finger
  // reached the object: it, or something inside it, took the press and was
  // willing to act (a button that is not interactable is not reached).
  bool tap(GameObject& target);
  bool tap(std::string_view path);
  bool press(GameObject& target, glm::vec2 uv = {0.5f, 0.5f});
  // Moves the finger holding `target` to another point of its rectangle.
  bool dragTo(GameObject& target, glm::vec2 uv);
  bool release(GameObject& target);
  void releaseAll();

  // The frame's interface, back to front, in window pixels.
  void buildDrawList(UiDrawList& out);
  // Labels with the key of each key-bound button in view.
  bool showKeyHints = true;

  // A named axis from the live joysticks, wheels and pads; 0 when none publishes it.
  float axis(std::string_view name) const;

  // Registration by the components themselves.
  void canvasEnabled(Canvas& c);
  void canvasDisabled(Canvas& c);
  void buttonEnabled(Button& b);
  void buttonDisabled(Button& b);
  void axisSourceEnabled(AxisSource* s);
  void axisSourceDisabled(AxisSource* s);

 private:
  struct Node {
    GameObject* object;
    UiRect rect;
    float scale;
  };
  struct Element {
    Widget* widget;
    int node;
  };
  struct Finger {
    Ref<GameObject> pressed;
    glm::vec2 position{0};
    UiRect rect;  // the pressed object's rectangle when last seen
    float scale = 1;
  };
  struct KeyPress {
    std::string key;
    Ref<Button> button;
    int finger;
  };

  void layout();
  void visit(GameObject& go, glm::vec2 boxMin, glm::vec2 boxMax, glm::vec2 accScale, float scale, bool root);
  const Node* nodeOf(const GameObject& go) const;
  GameObject* handlerFor(GameObject* hit) const;
  bool reaches(const GameObject& target, const Press& p) const;
  void updateHover(glm::vec2 point);
  void keyButtons();
  void addKeyHints(UiDrawList& out);
  int scriptFinger(const GameObject& target) const;

  std::vector<Canvas*> canvases_;
  std::vector<Button*> buttons_;
  std::vector<AxisSource*> axisSources_;
  std::vector<Node> nodes_;
  std::vector<Element> elements_;
  std::unordered_map<const GameObject*, int> nodeIndex_;
  std::unordered_map<int, Finger> fingers_;
  std::vector<KeyPress> keyPresses_;
  std::vector<std::pair<Handle, int>> scriptFingers_;  // object -> finger id
  Ref<Button> hovered_;
  glm::vec2 lastMouse_{0};
  int nextFinger_ = 100;
};

}  // namespace engine
