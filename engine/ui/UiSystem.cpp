/*
 * Lays out the canvases in view and turns them into draw commands. Components register themselves
 * in lists; layout() sorts the root canvases and visit() walks each tree, filling nodes_ with
 * rectangles and elements_ with widgets from back to front. Drawing reads elements_ forwards and
 * hit testing backwards, so both agree on what is on top. Each layout() rebuilds everything, so a
 * Node pointer or index holds only until the next call. nodeOf() does not lay out by itself and
 * answers from the last layout.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "engine/core/Scene.h"
#include "engine/ui/AxisSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Where an object stands in scene order: scene, root, child, grandchild...
std::vector<size_t> sceneOrderKey(const GameObject& go) {
  // Indices are collected from the object upwards and then reversed. The second child of the third
  // root in the first scene collects 1, 2, 0 and ends as {0, 2, 1}. Compared in dictionary order,
  // a parent comes before its descendants.
  std::vector<size_t> key;
  const GameObject* cur = &go;
  for (const GameObject* p = cur->parent(); p; cur = p, p = p->parent()) {
    const auto& ch = p->children();
    key.push_back(std::find_if(ch.begin(), ch.end(), [&](auto& c) { return c.get() == cur; }) - ch.begin());
  }
  if (const Scene* s = cur->scene()) {
    const auto& roots = s->roots();
    key.push_back(std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == cur; }) - roots.begin());
    const auto& scenes = Runtime::current().scenes();
    key.push_back(std::find_if(scenes.begin(), scenes.end(), [&](auto& sc) { return sc.get() == s; }) - scenes.begin());
  }
  std::reverse(key.begin(), key.end());
  return key;
}

template <class T>
void eraseOne(std::vector<T>& v, T item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}

}  // namespace

// ---- registration -----------------------------------------------------------

void UiSystem::canvasEnabled(Canvas& c) {
  // The check keeps entries unique; eraseOne() removes a single entry, so a duplicate would
  // outlive the component's disabling.
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}
void UiSystem::canvasDisabled(Canvas& c) { eraseOne(canvases_, &c); }
void UiSystem::buttonEnabled(Button& b) {
  if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}
void UiSystem::buttonDisabled(Button& b) { eraseOne(buttons_, &b); }
void UiSystem::axisSourceEnabled(AxisSource* s) {
  if (std::find(axisSources_.begin(), axisSources_.end(), s) == axisSources_.end()) axisSources_.push_back(s);
}
void UiSystem::axisSourceDisabled(AxisSource* s) { eraseOne(axisSources_, s); }

float UiSystem::axis(std::string_view name) const {
  // Several controls may share a name (two wheels on two panels): the first
  // one that is turned wins.
  for (AxisSource* s : axisSources_) {
    float v = 0;
    // A source that answers with 0 does not end the search, so a control at rest does not mask one
    // in use.
    if (s->readAxis(name, v) && v != 0) return v;
  }
  return 0;
}

// ---- layout -------------------------------------------------------------------

void UiSystem::layout() {
  nodes_.clear();
  elements_.clear();
  nodeIndex_.clear();
  nodeIndex_.reserve(256);
  std::vector<std::pair<std::vector<size_t>, Canvas*>> roots;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRoot()) roots.emplace_back(sceneOrderKey(c->gameObject()), c);
  // A higher sortOrder is drawn later and so lies on top; equal values fall back to scene order.
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
    if (a.second->sortOrder != b.second->sortOrder) return a.second->sortOrder < b.second->sortOrder;
    return a.first < b.first;
  });
  const glm::vec2 screen(Screen::width(), Screen::height());
  for (auto& [key, canvas] : roots) {
    const float scale = canvas->scaleFor(screen);
    // The root box is the window in canvas units: 1920 x 1080 at scale 1.5 gives 1280 x 720.
    visit(canvas->gameObject(), glm::vec2(0), screen / scale, glm::vec2(1), scale, true);
  }
}

// Boxes are in canvas units with y up; rectangles in window pixels, y down.
void UiSystem::visit(GameObject& go, glm::vec2 boxMin, glm::vec2 boxMax, glm::vec2 accScale, float scale, bool root) {
  if (!go.activeInHierarchy()) return;
  // One pass over the components; exact type checks are cheap, so only
  // widgets (a family of types) need a cast.
  const RectTransform* rt = nullptr;
  // Marks where this object's widgets begin. A nested canvas that is switched off may come after
  // them in component order, and they are then taken back. Returning before the node is added
  // leaves the whole subtree without nodes.
  const size_t firstElement = elements_.size();
  for (auto& c : go.components()) {
    Component* comp = c.get();
    const std::type_info& type = typeid(*comp);
    if (type == typeid(Transform)) continue;
    if (type == typeid(RectTransform)) {
      rt = static_cast<RectTransform*>(comp);
    } else if (type == typeid(Canvas)) {
      if (!root && !comp->enabled()) {
        elements_.resize(firstElement);
        return;
      }
    } else if (auto* w = dynamic_cast<Widget*>(comp); w && w->isActiveAndEnabled()) {
      // The index is that of the node added further down; no other node is pushed in between.
      elements_.push_back({w, static_cast<int>(nodes_.size())});
    }
  }
  // A root canvas keeps the full window whatever its own RectTransform says, and an object without
  // one takes its parent's box.
  if (!root && rt) {
    const glm::vec2 size = boxMax - boxMin;
    // Anchors are fractions of the parent's box, offsets are lengths scaled by the ancestors. In a
    // parent 400 wide, both anchors at 0.5 with offsets -50 and 50 give 150..250. An own scale of
    // 2 about a pivot of 0.5 then widens that to 100..300.
    glm::vec2 mn = boxMin + size * rt->anchorMin + rt->offsetMin * accScale;
    glm::vec2 mx = boxMin + size * rt->anchorMax + rt->offsetMax * accScale;
    const glm::vec2 own(go.transform().localScale());
    if (own != glm::vec2(1)) {
      const glm::vec2 pivot = mn + (mx - mn) * rt->pivot;
      mn = pivot + (mn - pivot) * own;
      mx = pivot + (mx - pivot) * own;
      // Passed on for the children's offsets only; their anchors already measure the scaled box.
      accScale *= own;
    }
    boxMin = mn;
    boxMax = mx;
  }
  const float h = static_cast<float>(Screen::height());
  const int index = static_cast<int>(nodes_.size());
  // Here y is flipped: in a window 1080 high at scale 1.5, a box from y 0 to 100 becomes pixels
  // 930 to 1080. The node is added before the children, and the stored scale is the canvas's,
  // without the objects' own scales.
  nodes_.push_back({&go, {{boxMin.x * scale, h - boxMax.y * scale}, {boxMax.x * scale, h - boxMin.y * scale}}, scale});
  nodeIndex_[&go] = index;
  for (auto& child : go.children()) visit(*child, boxMin, boxMax, accScale, scale, false);
}

const UiSystem::Node* UiSystem::nodeOf(const GameObject& go) const {
  auto it = nodeIndex_.find(&go);
  return it == nodeIndex_.end() ? nullptr : &nodes_[it->second];
}

std::optional<UiRect> UiSystem::rectOf(const GameObject& go) {
  layout();
  if (const Node* n = nodeOf(go)) return n->rect;
  return std::nullopt;
}

std::optional<glm::vec2> UiSystem::pointIn(const GameObject& go, glm::vec2 uv) {
  if (auto r = rectOf(go)) return r->at(uv);
  return std::nullopt;
}

// ---- drawing ----------------------------------------------------------------

void UiSystem::buildDrawList(UiDrawList& out) {
  out.clear();
  out.screenSize = glm::vec2(Screen::width(), Screen::height());
  layout();
  // Tints are reset on every build, so a graphic that no button colours any more goes back to its
  // plain colour. The buttons must come after this and before the drawing.
  for (const Element& e : elements_) e.widget->tint = Color::white();
  for (Button* b : buttons_)
    if (Widget* g = b->graphic()) g->tint = b->stateColor();
  for (const Element& e : elements_) {
    const Node& n = nodes_[e.node];
    e.widget->draw(out, n.rect, n.scale);
  }
  if (showKeyHints) addKeyHints(out);
}

namespace {
std::string keyLabel(const std::string& key) {
  if (key == "space") return "Space";
  if (key == "escape") return "Esc";
  if (key == "return") return "Enter";
  if (key == "up") return "\u2191";
  if (key == "down") return "\u2193";
  if (key == "left") return "\u2190";
  if (key == "right") return "\u2192";
  std::string s = key;
  // The cast is needed because toupper() is undefined for negative char values.
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}
}  // namespace

void UiSystem::addKeyHints(UiDrawList& out) {
  for (Button* b : buttons_) {
    if (b->key.empty()) continue;
    const Node* n = nodeOf(b->gameObject());
    // The same test as in keyButtons(), so a hint appears only where the key would work. It relies
    // on the layout made by buildDrawList().
    if (!n || handlerFor(raycast(n->rect.centre())) != &b->gameObject()) continue;
    const std::string label = keyLabel(b->key);
    const float size = 26.f * n->scale;
    // At scale 1 a one-letter label gives 26 * 1.5 = 39 pixels and "Space" 26 * 3.9 = 101.4; from
    // six bytes on the width stays at 117.
    const float w = size * (0.9f + 0.6f * static_cast<float>(std::min<size_t>(label.size(), 6)));
    const glm::vec2 corner{n->rect.max.x, n->rect.min.y};  // top right of the button
    UiDrawCommand back;
    // The box straddles the corner, a fifth of its width beyond the right edge.
    back.quad.min = corner + glm::vec2(-w * 0.8f, -size * 0.4f);
    back.quad.max = back.quad.min + glm::vec2(w, size * 1.4f);
    back.quad.color = {0, 0, 0, 0.6f};
    UiDrawCommand text;
    text.kind = UiDrawCommand::Kind::Text;
    text.text.min = back.quad.min;
    text.text.max = back.quad.max;
    text.text.text = label;
    text.text.sizePx = size;
    text.text.color = {1, 1, 1, 0.95f};
    // The backing goes first so that the label is drawn over it.
    out.commands.push_back(std::move(back));
    out.commands.push_back(std::move(text));
  }
}

}  // namespace engine
