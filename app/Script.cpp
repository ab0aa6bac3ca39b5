/*
 * Plays a JSON list of steps against the running game and stops at the first failure. Loading
 * checks the shape of every step before any is kept, so mistakes show up before the game moves.
 * Then beforeFrame, called ahead of each frame, runs steps in order until one has to wait: for its
 * "at" time, for a timed hold, or for an expectation that is tried again next frame. The step
 * index, the busy state and the expectation's deadline carry this from frame to frame. Steps name
 * their objects by path or by the operation a widget calls.
 */
#include "app/Script.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdsRecord.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/LocalRecords.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {
using nlohmann::json;
using namespace engine;

namespace {

// The order decides: a step with two of these keys is taken as the one listed first, so a step
// with both "say" and "tap" is a tap.
const char* const kKinds[] = {"tap", "hold", "press", "release", "key", "joystick", "move",
                              "set", "load", "wait",  "pause",   "say", "where",    "expect"};

std::string kindOf(const json& step) {
  for (const char* k : kKinds)
    if (step.contains(k)) return k;
  return "";
}

// How deep a script may nest its values (a script file is held to the same by
// the JSON reader; this covers scripts built in code).
constexpr int kMaxDepth = Assets::kMaxJsonDepth;

// Keeps its own stack instead of recursing, so deep nesting cannot exhaust the call stack. The
// root is level 1 and plain values do not count: with a limit of 2, [[1]] passes and [[[]]] is too
// deep.
bool deeperThan(const json& root, int limit) {
  std::vector<std::pair<const json*, int>> open{{&root, 1}};
  while (!open.empty()) {
    auto [v, depth] = open.back();
    open.pop_back();
    if (!v->is_structured()) continue;
    if (depth > limit) return true;
    for (const json& child : *v) open.push_back({&child, depth + 1});
  }
  return false;
}

bool isInt32(const json& v) {
  // Unsigned values are compared as unsigned first: 18446744073709551615 would turn into -1 as a
  // signed number and seem to fit.
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= 2147483647ull;
  return v.is_number_integer() && v.get<long long>() >= -2147483648ll && v.get<long long>() <= 2147483647ll;
}

// "\"key\" needs what".
std::string needs(std::string_view key, std::string_view what) {
  std::string s;
  // The 9 is the fixed text: one opening quote, then eight characters for the closing quote and "
  // needs ".
  s.reserve(key.size() + what.size() + 9);
  s.append("\"").append(key).append("\" needs ").append(what);
  return s;
}

// What is wrong with a step's values; empty when every value has its kind.
std::string checkStep(const std::string& kind, const json& step) {
  // A missing key passes, since startStep has a default for each of these numbers; only a value of
  // another kind is refused.
  auto number = [&](const char* key) -> std::string {
    return !step.contains(key) || step[key].is_number() ? std::string() : needs(key, "a number");
  };
  auto target = [&](const json& v, const char* key) -> std::string {
    // The object form must hold "bound" and nothing else, so a stray second key is reported
    // instead of ignored.
    if (v.is_string() || (v.is_object() && v.size() == 1 && v.contains("bound") && v["bound"].is_string())) return "";
    return needs(key, "an object path or {\"bound\": \"Type.Operation\"}");
  };
  // Any kind of step may carry "at", so it is checked before the kinds part ways.
  std::string why = number("at");
  if (!why.empty()) return why;
  if (kind == "tap" || kind == "press" || kind == "release" || kind == "hold" || kind == "joystick") {
    if (!(why = target(step[kind], kind.c_str())).empty()) return why;
    for (const char* k : {"seconds", "x", "y"})
      if (!(why = number(k)).empty()) return why;
    return "";
  }
  if (kind == "key") return step["key"].is_string() ? number("seconds") : "\"key\" needs a key name";
  if (kind == "move") {
    if (!(why = target(step["move"], "move")).empty()) return why;
    return step.contains("to") ? target(step["to"], "to") : "\"move\" needs \"to\"";
  }
  if (kind == "set") {
    if (!step["set"].is_string()) return "\"set\" needs a key name";
    // One value of the right kind is enough. With "int" as the text "5" and "float" as 2, the step
    // passes here and startStep stores the float.
    if (step.contains("int") && isInt32(step["int"])) return "";
    if (step.contains("float") && step["float"].is_number()) return "";
    if (step.contains("string") && step["string"].is_string()) return "";
    return "\"set\" needs \"int\" (a 32-bit integer), \"float\" or \"string\" with a value of that kind";
  }
  if (kind == "load") return step["load"].is_string() ? "" : "\"load\" needs a scene name";
  if (kind == "wait" || kind == "pause") return number(kind.c_str());
  if (kind == "say") return "";
  if (kind == "where") return target(step["where"], "where");
  // expect
  const json& what = step["expect"];
  if (!what.is_object()) return "\"expect\" needs an object";
  if (!(why = number("within")).empty()) return why;
  // The kinds checked from here on are what checkExpectation relies on when it reads values
  // without testing them. A "key" alone is valid and asks only whether the key is set.
  if (what.contains("key")) {
    if (!what["key"].is_string()) return "\"key\" needs a key name";
    if (what.contains("int") && !isInt32(what["int"])) return "\"int\" needs a 32-bit integer";
    if (what.contains("float") && !what["float"].is_number()) return "\"float\" needs a number";
    if (what.contains("string") && !what["string"].is_string()) return "\"string\" needs a text";
    return "";
  }
  if (what.contains("text")) {
    for (const char* k : {"text", "equals", "contains"})
      if (what.contains(k) && !what[k].is_string()) return needs(k, "a text");
    return "";
  }
  for (const char* k : {"active", "inactive", "log", "noLog", "event", "ad", "noAd", "scene"})
    if (what.contains(k)) return what[k].is_string() ? std::string() : needs(k, "a text");
  if (what.contains("events")) {
    if (!what["events"].is_array()) return "\"events\" needs a list of event names";
    for (const json& e : what["events"])
      if (!e.is_string()) return "\"events\" needs a list of event names";
    return "";
  }
  return "unknown expectation";
}

// Reads the value, unlike the helper of the same name in checkStep, which only judges it. A
// missing key or another kind gives the default.
double number(const json& step, const char* key, double def) {
  return step.contains(key) && step[key].is_number() ? step[key].get<double>() : def;
}

// Does this event call Type.Operation?
bool calls(const std::vector<BoundCall>& bound, const std::string& type, const std::string& op) {
  // Operation and type must match on the same call. The type is compared by its exact name, so
  // naming a base class finds nothing. A target that resolves to null fails both casts and is
  // passed over.
  for (const auto& b : bound) {
    if (b.method != op) continue;
    Object* t = Object::resolve(b.target);
    if (auto* c = dynamic_cast<Component*>(t); c && c->typeName() == type) return true;
    if (dynamic_cast<GameObject*>(t) && type == "GameObject") return true;
  }
  return false;
}

}  // namespace

// Finds a widget by what it does instead of where it sits, so a script survives a change of
// layout. Only widgets that are enabled and in view count, and the first match is returned;
// otherwise the result is null and the reason is in why.
GameObject* findBoundWidget(Runtime& rt, const std::string& binding, std::string& why) {
  const size_t dot = binding.find('.');
  if (dot == std::string::npos) {
    why = "\"bound\" must be TypeName.OperationName, not \"" + binding + "\"";
    return nullptr;
  }
  // Splits at the first dot: "Shop.Buy" gives type "Shop" and operation "Buy", while "A.B.C" gives
  // "A" and "B.C".
  const std::string type = binding.substr(0, dot), op = binding.substr(dot + 1);
  UiSystem& ui = rt.system<UiSystem>();
  for (Button* b : rt.findObjectsOfType<Button>()) {
    if (!b->isActiveAndEnabled() || !b->interactable || !ui.inView(b->gameObject())) continue;
    if (calls(b->onClick.bound(), type, op) || calls(b->onPointerDown.bound(), type, op)) return &b->gameObject();
  }
  // Reached only when no button matched, so a button is preferred to a plain pointer handler with
  // the same call.
  for (PointerEvents* p : rt.findObjectsOfType<PointerEvents>()) {
    if (!p->isActiveAndEnabled() || !ui.inView(p->gameObject())) continue;
    if (calls(p->onClick.bound(), type, op) || calls(p->onPointerDown.bound(), type, op)) return &p->gameObject();
  }
  why = "no visible, pressable widget calls " + binding;
  return nullptr;
}

// Accepts "Scene:Root/Child", with scene and children optional. "Yard:Truck/Wheel" looks only in
// scenes named "Yard", at roots named "Truck", for the child "Wheel".
GameObject* findByPath(Runtime& rt, const std::string& address) {
  std::string sceneName, path = address;
  if (const size_t colon = address.find(':'); colon != std::string::npos) {
    sceneName = address.substr(0, colon);
    path = address.substr(colon + 1);
  }
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (auto& s : rt.scenes()) {
    if (!sceneName.empty() && s->name != sceneName) continue;
    for (auto& r : s->roots()) {
      if (r->name != rootName) continue;
      // Roots may share a name, so a root without the wanted child does not end the search.
      GameObject* hit = slash == std::string::npos ? r.get() : r->findChild(path.substr(slash + 1));
      if (hit) return hit;
    }
  }
  // The roots were tried first, so a root wins over a nested object of the same name. An address
  // with a scene or a slash does not get this second chance.
  if (sceneName.empty() && slash == std::string::npos) {  // a bare name anywhere
    GameObject* found = nullptr;
    rt.forEachObject([&](GameObject& go) {
      // The visit goes on after a hit, so the test on found keeps the first object from being
      // replaced by a later one.
      if (!found && go.name == path) found = &go;
    });
    return found;
  }
  return nullptr;
}

bool ScriptRunner::load(const std::string& path, std::string& error) {
  std::string readError;
  auto doc = Assets::readJson(path, readError);
  if (!doc) {
    error = readError;  // names the file already
    return false;
  }
  // Errors from loadJson speak only of steps, so the path is put in front here.
  if (loadJson(*doc, error)) return true;
  error = path + ": " + error;
  return false;
}

// Steps are added only after all have passed, so a refused script leaves the list as it was. They
// are appended: a second load continues the first.
bool ScriptRunner::loadJson(const json& steps, std::string& error) {
  if (!steps.is_array()) {
    error = "a script is a JSON array of steps";
    return false;
  }
  if (deeperThan(steps, kMaxDepth)) {
    error = "the script is nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    auto shown = [&] {
      std::string d = steps[i].dump();
      // Long steps are cut to 120 characters: 117 of the text and three dots.
      return d.size() > 120 ? d.substr(0, 117) + "..." : d;
    };
    if (!steps[i].is_object() || kindOf(steps[i]).empty()) {
      error = "step " + std::to_string(i + 1) + " is not a known step: " + shown();
      return false;
    }
    if (const std::string why = checkStep(kindOf(steps[i]), steps[i]); !why.empty()) {
      error = "step " + std::to_string(i + 1) + " " + shown() + ": " + why;
      return false;
    }
  }
  steps_.insert(steps_.end(), steps.begin(), steps.end());
  return true;
}

std::string ScriptRunner::describe(size_t index) const {
  std::string d = steps_[index].dump();
  if (d.size() > 120) d = d.substr(0, 117) + "...";
  return "step " + std::to_string(index + 1) + " " + d;
}

void ScriptRunner::fail(const std::string& why) {
  // The first reason is kept, so later calls cannot hide the cause. With all steps done, the last
  // step is the one named.
  if (failure_.empty()) failure_ = describe(next_ < steps_.size() ? next_ : steps_.size() - 1) + ": " + why;
}

// Meant to run once before each frame. Steps that need no time follow each other within one call,
// so several taps may fall in the same frame.
void ScriptRunner::beforeFrame(Runtime& rt) {
  if (failed()) return;
  const double now = rt.clock().time;
  // Taken at the first call, so "at" counts from the start of the script, not of the game clock.
  if (!startTime_) startTime_ = now;
  if (busy_) {
    // A pause is measured in unscaled time and so ends even while the game's time stands still;
    // the other holds use game time. The tiny allowance stops rounding in the summed frame times
    // from costing an extra frame.
    const double clock = busyReal_ ? rt.clock().unscaledTime : now;
    if (clock + 1e-9 < busyUntil_) return;
    busy_ = false;
    // The finger or key is let go before the next step starts. The index moves on only now,
    // because the loop below returned without advancing it when the hold began.
    if (onBusyEnd_) onBusyEnd_();
    onBusyEnd_ = nullptr;
    ++next_;
  }
  while (next_ < steps_.size() && !failed()) {
    const json& step = steps_[next_];
    // With a script started at 2 s, "at": 3 holds the step until 5 s of game time. A time already
    // past does not delay it.
    if (step.contains("at") && now + 1e-9 < *startTime_ + number(step, "at", 0)) return;
    bool started = false;
    try {
      started = startStep(rt, step);
    } catch (const std::exception& e) {  // nothing a step holds may stop the run unexplained
      fail(std::string("the step could not run: ") + e.what());
      return;
    }
    // False means a failure or an expectation still waiting. Both leave the index on this step.
    if (!started) return;
    if (busy_) return;
    ++next_;
  }
}

// Returns true once the step has been carried out or its hold has begun. On false, either fail was
// called or the same expectation is to be tried again next frame.
bool ScriptRunner::startStep(Runtime& rt, const json& step) {
  const std::string kind = kindOf(step);
  const double now = rt.clock().time;
  UiSystem& ui = rt.system<UiSystem>();
  // Reports a failed lookup itself, so callers only need to return.
  auto target = [&](const json& v) -> GameObject* {
    std::string why;
    GameObject* go = nullptr;
    if (v.is_object() && v.contains("bound") && v["bound"].is_string())
      go = findBoundWidget(rt, v["bound"].get<std::string>(), why);
    else if (v.is_string()) {
      go = findByPath(rt, v.get<std::string>());
      if (!go) why = "no object \"" + v.get<std::string>() + "\"";
    } else why = "expected an object path or {\"bound\": \"Type.Operation\"}";
    if (!go) fail(why);
    return go;
  };
  // The end time and the flag for the clock are set together, since beforeFrame must compare with
  // the same clock. Even 0 seconds lasts until the next call, so "wait": 0 lets one frame pass.
  auto holdFor = [&](double seconds, bool real, std::function<void()> end) {
    busy_ = true;
    busyReal_ = real;
    busyUntil_ = (real ? rt.clock().unscaledTime : now) + seconds;
    onBusyEnd_ = std::move(end);
  };

  if (kind == "tap" || kind == "press" || kind == "hold" || kind == "release") {
    GameObject* go = target(step[kind]);
    if (!go) return false;
    bool reached = false;
    if (kind == "tap") reached = ui.tap(*go);
    else if (kind == "release") reached = ui.release(*go);
    else reached = ui.press(*go);
    if (!reached) {
      fail("the finger did not reach \"" + go->path() + "\" (hidden, covered or not pressable)");
      return false;
    }
    if (kind == "hold") {
      // The object may be destroyed during the hold, so a Ref is kept and tested before the
      // release.
      Ref<GameObject> held(go);
      holdFor(number(step, "seconds", 0.5), false, [&ui, held] {
        if (held) ui.release(*held.get());
      });
    }
    return true;
  }
  if (kind == "key") {
    const std::string key = step["key"].is_string() ? step["key"].get<std::string>() : "";
    Input::setKey(key, true);
    holdFor(number(step, "seconds", 0.1), false, [key] { Input::setKey(key, false); });
    return true;
  }
  if (kind == "joystick") {
    GameObject* go = target(step["joystick"]);
    if (!go) return false;
    if (!ui.press(*go)) {
      fail("the finger did not reach the joystick \"" + go->path() + "\"");
      return false;
    }
    const float x = static_cast<float>(number(step, "x", 0)), y = static_cast<float>(number(step, "y", 0));
    // Maps -1..1 onto the widget's 0..1 range: 0 gives the middle 0.5, 1 gives 1 and -0.5 gives
    // 0.25. Values outside -1..1 are not clamped here.
    ui.dragTo(*go, {0.5f + 0.5f * x, 0.5f + 0.5f * y});
    Ref<GameObject> held(go);
    holdFor(number(step, "seconds", 0.5), false, [&ui, held] {
      if (held) ui.release(*held.get());
    });
    return true;
  }
  if (kind == "move") {
    GameObject* go = target(step["move"]);
    GameObject* to = go && step.contains("to") ? target(step["to"]) : nullptr;
    if (!go || !to) {
      // When the lookup of "to" has already failed, its own reason stays, because fail keeps the
      // first one.
      if (go) fail("\"move\" needs \"to\"");
      return false;
    }
    go->transform().setPositionAndRotation(to->transform().position(), to->transform().rotation());
    return true;
  }
  if (kind == "set") {
    const std::string key = step["set"].get<std::string>();
    // The first key holding the right kind is used, in the order int, float, string. A whole
    // number under "float" is fine: 3 is stored as the float 3.
    if (step.contains("int") && step["int"].is_number_integer()) Prefs::setInt(key, step["int"].get<int>());
    else if (step.contains("float") && step["float"].is_number()) Prefs::setFloat(key, step["float"].get<float>());
    else if (step.contains("string") && step["string"].is_string())
      Prefs::setString(key, step["string"].get<std::string>());
    else {
      fail("\"set\" needs \"int\", \"float\" or \"string\" with a value of that kind");
      return false;
    }
    return true;
  }
  if (kind == "load") {
    if (!rt.system<SceneManager>().loadScene(step["load"].get<std::string>())) {
      fail("the scene cannot be loaded");
      return false;
    }
    return true;
  }
  if (kind == "wait" || kind == "pause") {
    // The seconds stand under the step's own name, as in {"wait": 2}. There is nothing to undo at
    // the end, hence the null action.
    holdFor(number(step, kind.c_str(), 0), kind == "pause", nullptr);
    return true;
  }
  if (kind == "say") {
    // Anything but a text is logged as JSON, so a list [1,2] appears as written.
    Log::info("script: " + (step["say"].is_string() ? step["say"].get<std::string>() : step["say"].dump()));
    return true;
  }
  if (kind == "where") {
    GameObject* go = target(step["where"]);
    if (!go) return false;
    const glm::vec3 p = go->transform().position();
    const glm::vec3 e = go->transform().eulerAngles();
    char line[160];
    // snprintf cuts the text to the buffer; the object's path, which may be long, is joined
    // outside it.
    std::snprintf(line, sizeof line, " is at (%.3f, %.3f, %.3f), turned (%.1f, %.1f, %.1f)", p.x, p.y, p.z, e.x, e.y,
                  e.z);
    Log::info("script: " + go->path() + line);
    return true;
  }
  // expect
  std::string why;
  if (checkExpectation(rt, step["expect"], why)) {
    expectDeadline_ = -1;
    return true;
  }
  // The first miss sets the deadline in unscaled time: a miss at 10 s with "within": 2 fails at
  // the first try from 12 s on. Without "within" the deadline is now, so the step fails in this
  // same call. A negative value means none is set, which is why both ways out put back -1.
  if (expectDeadline_ < 0) expectDeadline_ = rt.clock().unscaledTime + number(step, "within", 0);
  if (rt.clock().unscaledTime + 1e-9 >= expectDeadline_) {
    fail(why);
    expectDeadline_ = -1;
  }
  return false;  // try again next frame
}

const std::vector<AnalyticsEvent>& ScriptRunner::analyticsEvents() {
  // The events are fetched again only when the generation or the count has changed, so an
  // expectation retried every frame does not copy an unchanged list. The returned reference shows
  // the new list after the next refresh.
  const std::pair<unsigned, uint64_t> now{LocalRecords::generation(), Analytics::logCount()};
  if (eventsRead_ != now) {
    events_ = Analytics::events();
    eventsRead_ = now;
  }
  return events_;
}

// Fills why before the outcome is known, even when the expectation holds; startStep uses it only
// for a failure.
bool ScriptRunner::checkExpectation(Runtime& rt, const json& what, std::string& why) {
  if (!what.is_object()) {
    why = "\"expect\" needs an object";
    return false;
  }
  if (what.contains("key")) {
    const std::string key = what["key"].get<std::string>();
    SettingsStore& store = Prefs::store();
    if (what.contains("int")) {
      const int got = store.getInt(key, 0);
      why = key + " is " + (store.hasKey(key) ? std::to_string(got) : "not set") + ", expected " + what["int"].dump();
      // A missing key reads as 0, so without the test for the key an expected 0 would pass on a
      // setting never stored.
      return store.hasKey(key) && got == what["int"].get<int>();
    }
    if (what.contains("float")) {
      const float got = store.getFloat(key, 0);
      why = key + " is " + std::to_string(got) + ", expected " + what["float"].dump();
      // Compared with a small tolerance, as a stored float need not match the written decimal
      // exactly.
      return store.hasKey(key) && std::abs(got - what["float"].get<float>()) < 1e-4f;
    }
    if (what.contains("string")) {
      const std::string got = store.getString(key, "");
      why = key + " is \"" + got + "\", expected " + what["string"].dump();
      return store.hasKey(key) && got == what["string"].get<std::string>();
    }
    why = key + " is not set";
    return store.hasKey(key);
  }
  if (what.contains("active") || what.contains("inactive")) {
    const bool wantActive = what.contains("active");
    const std::string path = what[wantActive ? "active" : "inactive"].get<std::string>();
    GameObject* go = findByPath(rt, path);
    const bool active = go && go->activeInHierarchy();
    why = "\"" + path + "\" is " + (go ? (active ? "active" : "inactive") : "missing");
    // A missing object satisfies "inactive" but not "active".
    return active == wantActive && (go || !wantActive);
  }
  if (what.contains("text")) {
    const std::string path = what["text"].get<std::string>();
    GameObject* go = findByPath(rt, path);
    Text* t = go ? go->getComponent<Text>() : nullptr;
    if (!t) {
      why = "no text at \"" + path + "\"";
      return false;
    }
    why = "\"" + path + "\" shows \"" + t->text + "\"";
    // With both keys present only "equals" is tested. With neither, it is enough that the object
    // has a Text.
    if (what.contains("equals")) return t->text == what["equals"].get<std::string>();
    if (what.contains("contains")) return t->text.find(what["contains"].get<std::string>()) != std::string::npos;
    return true;
  }
  if (what.contains("log")) {
    why = "no console line contains \"" + what["log"].get<std::string>() + "\"";
    return Log::contains(what["log"].get<std::string>());
  }
  if (what.contains("noLog")) {
    why = "a console line contains \"" + what["noLog"].get<std::string>() + "\"";
    // Looks at the log as it stands: once it holds the step is over, so "within" does not keep
    // watch for later lines.
    return !Log::contains(what["noLog"].get<std::string>());
  }
  if (what.contains("event") || what.contains("events")) {
    // One analytics event, or several in this order (others may come between).
    std::vector<std::string> wanted;
    if (what.contains("event")) wanted.push_back(what["event"].get<std::string>());
    else
      for (auto& e : what["events"]) wanted.push_back(e.get<std::string>());
    // Counts the names matched so far. For wanted a, b and sent a, c, b it goes 1, 1, 2 and the
    // expectation holds. Each event matches one name at most, so a name listed twice needs two
    // events; an empty list holds at once.
    size_t at = 0;
    for (const auto& e : analyticsEvents())
      if (at < wanted.size() && e.name == wanted[at]) ++at;
    why = at < wanted.size() ? "the analytics event \"" + wanted[at] + "\" was not sent" +
                                   (at ? " after \"" + wanted[at - 1] + "\"" : std::string())
                             : "";
    return at == wanted.size();
  }
  if (what.contains("ad") || what.contains("noAd")) {
    // Some entry (or no entry) of the ads record contains the text ("request", "\"npa\":\"1\"", ...).
    const bool wanted = what.contains("ad");
    const std::string text = what[wanted ? "ad" : "noAd"].get<std::string>();
    for (const auto& e : Ads::sdk().record().toJson())
      if (e.dump().find(text) != std::string::npos) {
        why = "an entry of the ads record contains " + text + ": " + e.dump();
        return wanted;
      }
    why = "no entry of the ads record contains " + text;
    return !wanted;
  }
  if (what.contains("scene")) {
    Scene* s = rt.activeScene();
    why = "the active scene is " + (s ? "\"" + s->name + "\"" : std::string("none"));
    // With no active scene this is false, whatever name is expected.
    return s && s->name == what["scene"].get<std::string>();
  }
  why = "unknown expectation " + what.dump();
  return false;
}

}  // namespace app
