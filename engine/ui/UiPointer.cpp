// Finger routing of the interface system: the mouse, key-bound buttons and
// the fingers of tests and scripts all come through pointerDown / pointerMove
// / pointerUp.
#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

enum class Phase { Down, Up, Click, Drag };

// Every live handler on the object hears the event, in component order. A
// release also reaches handlers that were switched off since the press, so
// a held flag is always cleared.
void dispatch(GameObject& go, Phase phase, const PointerEvent& e) {
  // The handlers are gathered as Refs before the first one is called, because a handler may add or
  // destroy components and so upset a loop over the live list. One that is gone by its turn is
  // skipped.
  std::vector<Ref<Component>> handlers;
  for (auto& c : go.components())
    if (dynamic_cast<PointerHandler*>(c.get()) && (phase == Phase::Up || c->isActiveAndEnabled()))
      handlers.emplace_back(c.get());
  for (auto& ref : handlers) {
    Component* c = ref.get();
    if (!c) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    switch (phase) {
      case Phase::Down:
        callSafely(*c, "pointerDown", [&] { h->pointerDown(e); });
        break;
      case Phase::Up:
        callSafely(*c, "pointerUp", [&] { h->pointerUp(e); });
        break;
      case Phase::Click:
        callSafely(*c, "pointerClick", [&] { h->pointerClick(e); });
        break;
      case Phase::Drag:
        callSafely(*c, "pointerDrag", [&] { h->pointerDrag(e); });
        break;
    }
  }
}

// A handler counts here even when its acceptsPointer() is false; that is how a control that
// ignores fingers still keeps them from its parents.
bool hasLiveHandler(const GameObject& go) {
  for (auto& c : go.components())
    if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
  return false;
}

// Plays no part in routing; reaches() asks it afterwards whether the press could have any effect.
// One willing handler is enough.
bool acceptsPointer(const GameObject& go) {
  for (auto& c : go.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->acceptsPointer())
      return true;
  return false;
}

// An object counts as inside itself.
bool isInside(const GameObject& inner, const GameObject& outer) {
  for (const GameObject* o = &inner; o; o = o->parent())
    if (o == &outer) return true;
  return false;
}

}  // namespace

// ---- hit testing ------------------------------------------------------------

GameObject* UiSystem::raycast(glm::vec2 point) {
  // elements_ is in drawing order, so the backward walk meets the topmost widget first. The
  // rectangles are those of the last layout(), which callers must have run.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (it->widget->raycastTarget && nodes_[it->node].rect.contains(point)) return &it->widget->gameObject();
  return nullptr;
}

GameObject* UiSystem::handlerFor(GameObject* hit) const {
  // The climb ends at the first object without a node, so an object outside the laid-out trees is
  // never chosen. A null hit gives null.
  for (GameObject* o = hit; o && nodeOf(*o); o = o->parent())
    if (hasLiveHandler(*o)) return o;
  return nullptr;
}

GameObject* UiSystem::handlerAt(glm::vec2 point) {
  layout();
  return handlerFor(raycast(point));
}

// The finger reached the target when the target (or something inside it) took
// the press and was willing to act on it.
bool UiSystem::reaches(const GameObject& target, const Press& p) const {
  if (p.handler && !acceptsPointer(*p.handler)) return false;
  if (p.handler == &target) return true;
  // With a label inside a button inside a panel, a finger on the label has the label as hit and
  // the button as handler. The panel is reached, since both are inside it; the label is not, since
  // the button that took the press lies outside it. With no handler, the hit alone decides.
  return p.hit && isInside(*p.hit, target) && (!p.handler || isInside(*p.handler, target));
}

// ---- fingers ----------------------------------------------------------------

UiSystem::Press UiSystem::pointerDown(int id, glm::vec2 point) {
  // An id that is still down is released first, so the object it held gets its pointerUp before
  // the record is overwritten.
  if (fingers_.count(id)) pointerUp(id, fingers_[id].position);
  layout();
  Press p;
  p.hit = raycast(point);
  p.handler = handlerFor(p.hit);
  Finger f;
  f.position = point;
  if (p.handler) {
    // Never null here, because handlerFor() returns only objects that have a node.
    const Node* n = nodeOf(*p.handler);
    f.pressed = p.handler;
    f.rect = n->rect;
    f.scale = n->scale;
  }
  // Stored before the dispatch, so a handler already sees the finger as down and may even release
  // it. A finger that hit nothing is stored too, and its later moves and release then reach no
  // object.
  fingers_[id] = f;
  if (p.handler) dispatch(*p.handler, Phase::Down, {id, point, {0, 0}, f.rect, f.scale});
  return p;
}

void UiSystem::pointerMove(int id, glm::vec2 point) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  Finger& f = it->second;
  const glm::vec2 delta = point - f.position;
  // Updated even when no object is held, so the next delta starts from this event.
  f.position = point;
  GameObject* go = f.pressed.get();
  if (!go || delta == glm::vec2(0)) return;
  layout();
  // An object hidden since the press has no node; the event then carries the rectangle and scale
  // last seen.
  if (const Node* n = nodeOf(*go)) {
    f.rect = n->rect;
    f.scale = n->scale;
  }
  dispatch(*go, Phase::Drag, {id, point, delta, f.rect, f.scale});
}

void UiSystem::pointerUp(int id, glm::vec2 point) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  Finger f = it->second;
  // Erased before any handler runs, so a handler that releases the same id again finds nothing and
  // the object is not told twice. The copy in f keeps what the events below need.
  fingers_.erase(it);
  GameObject* go = f.pressed.get();
  if (!go) return;
  layout();
  if (const Node* n = nodeOf(*go)) {
    f.rect = n->rect;
    f.scale = n->scale;
  }
  const PointerEvent e{id, point, point - f.position, f.rect, f.scale};
  dispatch(*go, Phase::Up, e);
  // The release may have changed the interface; the click goes to the press's
  // object only if the finger is still over it.
  layout();
  // The Ref is read again because the release may have destroyed the object, which leaves go
  // dangling.
  if (f.pressed.get() == go && handlerFor(raycast(point)) == go) dispatch(*go, Phase::Click, e);
}

// ---- the frame ----------------------------------------------------------------

void UiSystem::input() {
  const glm::vec2 at = Input::pointerPosition();
  const bool down = Input::pointerDown(), up = Input::pointerUp(), held = Input::pointerHeld();
  const bool moved = at != lastMouse_;
  lastMouse_ = at;
  if (down && up) {  // both edges within one frame
    // Still held at the end of the frame means the button went up and then down again; not held
    // means a whole click. The order of the two calls follows from that.
    if (held) {
      pointerUp(kMouse, at);
      pointerDown(kMouse, at);
    } else {
      pointerDown(kMouse, at);
      pointerUp(kMouse, at);
    }
  } else if (down) {
    pointerDown(kMouse, at);
  } else if (up) {
    pointerUp(kMouse, at);
  } else if (moved && held) {
    pointerMove(kMouse, at);
  }
  // While the button is held the hover point is moved far off every rectangle, so no button shows
  // as hovered during a press or drag.
  if (moved || down || up) updateHover(held ? glm::vec2(-1e9f) : at);
  keyButtons();
  // Pads publish last, after this frame's mouse and key events have been routed.
  for (AxisSource* s : axisSources_)
    if (auto* pad = dynamic_cast<DragPad*>(s)) pad->publishFrame();
}

void UiSystem::updateHover(glm::vec2 point) {
  layout();
  GameObject* over = handlerFor(raycast(point));
  Button* now = over ? over->getComponent<Button>() : nullptr;
  // The old button is cleared before the new one is set. hovered_ is a Ref, so a button destroyed
  // meanwhile is simply not touched.
  if (Button* was = hovered_.get(); was && was != now) was->hovered_ = false;
  if (now) now->hovered_ = true;
  hovered_ = now;
}

// A key acts as a finger on the centre of each key-bound button in view that
// such a finger would reach.
void UiSystem::keyButtons() {
  // Copied as Refs, since a press can enable, disable or destroy buttons and so change buttons_
  // during the loop.
  std::vector<Ref<Button>> bound;
  for (Button* b : buttons_)
    if (!b->key.empty()) bound.emplace_back(b);
  for (auto& ref : bound) {
    Button* b = ref.get();
    if (!b || !Input::getKeyDown(b->key)) continue;
    auto centre = centreOf(b->gameObject());
    // centreOf() has just run layout(), so this raycast sees the effects of presses made earlier
    // in the loop.
    if (!centre || handlerFor(raycast(*centre)) != &b->gameObject()) continue;
    const int id = nextFinger_++;
    keyPresses_.push_back({b->key, ref, id});
    pointerDown(id, *centre);
  }
  std::vector<KeyPress> pending;
  // The list is swapped out because pointerUp() runs handlers that may change keyPresses_, for
  // instance through releaseAll(). Presses still held are put back one by one. A press added above
  // is checked here too, so a key that goes down and up in one frame gives a full tap.
  pending.swap(keyPresses_);
  for (auto& k : pending) {
    // A press whose button no longer exists is ended as well, so its finger does not stay down.
    if (Input::getKeyUp(k.key) || !k.button.get()) {
      auto it = fingers_.find(k.finger);
      if (it != fingers_.end()) pointerUp(k.finger, it->second.position);
    } else {
      keyPresses_.push_back(k);
    }
  }
}

// ---- tests and scripts --------------------------------------------------------

int UiSystem::scriptFinger(const GameObject& target) const {
  for (auto& [h, id] : scriptFingers_)
    if (h == target.handle()) return id;
  return -1;
}

bool UiSystem::tap(GameObject& target) {
  auto centre = centreOf(target);
  if (!centre) return false;
  const int id = nextFinger_++;
  const bool reached = reaches(target, pointerDown(id, *centre));
  pointerUp(id, *centre);
  return reached;
}

bool UiSystem::tap(std::string_view path) {
  GameObject* go = Runtime::current().find(path);
  return go && tap(*go);
}

bool UiSystem::press(GameObject& target, glm::vec2 uv) {
  // A target has one script finger at a time; a second press lets go of the first.
  if (scriptFinger(target) >= 0) release(target);
  auto at = pointIn(target, uv);
  if (!at) return false;
  const int id = nextFinger_++;
  // Recorded whether or not the target is reached, so release() can always find the finger.
  scriptFingers_.emplace_back(target.handle(), id);
  return reaches(target, pointerDown(id, *at));
}

bool UiSystem::dragTo(GameObject& target, glm::vec2 uv) {
  const int id = scriptFinger(target);
  auto it = fingers_.find(id);
  if (id < 0 || it == fingers_.end()) return false;
  // The rectangle the press saw, so that a hidden target can still be let go.
  const UiRect r = it->second.rect;
  pointerMove(id, r.at(uv));
  return true;
}

bool UiSystem::release(GameObject& target) {
  const int id = scriptFinger(target);
  if (id < 0) return false;
  // The record goes even when the finger has already ended by other means, in which case the
  // result is false.
  std::erase_if(scriptFingers_, [&](auto& p) { return p.second == id; });
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return false;
  pointerUp(id, it->second.position);
  return true;
}

void UiSystem::releaseAll() {
  std::vector<int> ids;
  // The ids are copied because each pointerUp() erases from fingers_. Sorting gives a fixed
  // release order, which the unordered map does not.
  for (auto& [id, f] : fingers_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  for (int id : ids) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) pointerUp(id, it->second.position);
  }
  scriptFingers_.clear();
  keyPresses_.clear();
}

}  // namespace engine
