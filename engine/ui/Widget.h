#pragma once
// The two roles an interface component can play:
//  - Widget: something drawn inside its object's rectangle. Widgets with
//    raycastTarget on are what a finger lands on; the topmost one under the
//    finger (the last drawn) takes it.
//  - PointerHandler: something that reacts to a finger. A finger that lands
//    on a widget goes to the nearest object at or above it holding a handler,
//    and every enabled handler on that object hears it.
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

template <class T>
class Reflector;

struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0};  // window pixels
  glm::vec2 delta{0};     // movement since this pointer's last event, window pixels
  UiRect rect;            // the handler object's rectangle, window pixels
  float scale = 1;        // window pixels per canvas unit
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void pointerDown(const PointerEvent&) {}
  // Sent to the object that got the press, even if it has been hidden since.
  virtual void pointerUp(const PointerEvent&) {}
  // Press and release on the same object.
  virtual void pointerClick(const PointerEvent&) {}
  // The pressed finger moved.
  virtual void pointerDrag(const PointerEvent&) {}
  // False while the handler ignores fingers (a button that is not interactable).
  virtual bool acceptsPointer() const { return true; }
};

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Widget : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Adds this widget's draw commands. `scale` is window pixels per canvas unit.
  virtual void draw(UiDrawList& out, const UiRect& rect, float scale) const = 0;

  // A multiplier a button puts on its target graphic for its state colour.
  Color tint = Color::white();

  static void reflect(Reflector<Widget>& r);
};

}  // namespace engine
