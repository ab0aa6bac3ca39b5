#pragma once
// Scripted play for the headless front end: a JSON array of steps run one
// after another between frames, each through the same paths a player uses
// (fingers go through hit testing, keys through the input state).
//
//   [ {"tap": "Menu:Canvas/Main/Play"},            object path, "Scene:" optional
//     {"tap": {"bound": "CarCarrierMenu.Play_Click"}},  the first visible widget bound to it
//     {"hold": "HUD:Canvas/Gas", "seconds": 2},
//     {"press": "..."}, {"release": "..."},
//     {"key": "space", "seconds": 0.5},
//     {"joystick": "HUD:Canvas/Stick", "x": 0.5, "y": -1, "seconds": 1},
//     {"move": "Truck", "to": "Finish"},            place an object at another's pose
//     {"set": "GameScore", "int": 5000},            also "float", "string"
//     {"load": "MenuLiveFinal"},
//     {"wait": 2.5},                                game time
//     {"pause": 1},                                 real (unscaled) time
//     {"say": "arrived at the menu"},               prints a progress line
//     {"where": "Forklift"},                        prints the object's world position and turn
//     {"expect": {"key": "GameScore", "int": 2000}, "within": 3},
//     {"expect": {"active": "Menu:Canvas/Main"}}, {"expect": {"inactive": "..."}},
//     {"expect": {"text": "HUD:Canvas/Timer", "equals": "01:30:00"}},  or "contains"
//     {"expect": {"log": "Exception"}}, {"expect": {"noLog": "Exception"}},
//     {"expect": {"scene": "BeginnerMode"}},
//     {"expect": {"event": "beginner1_start"}},      an analytics event was sent
//     {"expect": {"events": ["a", "b", "c"]}},       ... these, in this order
//     {"expect": {"ad": "\"npa\":\"1\""}},           some ads-record entry contains the text
//     {"expect": {"noAd": "\"game\""}} ]               no ads-record entry contains it
// Any step may carry "at": seconds of game time since the script began.
// A failed expectation stops the run with a one-line reason naming the step.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"

namespace app {

class ScriptRunner {
 public:
  // Reads and checks the script; returns false with the reason in `error`
  // (which names the file).
  bool load(const std::string& path, std::string& error);
  bool loadJson(const nlohmann::json& steps, std::string& error);

  // Called before every frame: runs the steps that are due.
  void beforeFrame(engine::Runtime& rt);
  bool finished() const { return next_ >= steps_.size() && !busy_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  size_t stepsDone() const { return next_; }
  size_t stepCount() const { return steps_.size(); }

 private:
  bool startStep(engine::Runtime& rt, const nlohmann::json& step);  // false when the step must wait
  bool checkExpectation(engine::Runtime& rt, const nlohmann::json& what, std::string& why);
  void fail(const std::string& why);
  std::string describe(size_t index) const;

  std::vector<nlohmann::json> steps_;
  size_t next_ = 0;
  bool busy_ = false;     // a step that takes time is in progress
  double busyUntil_ = 0;  // game or real time, see busyReal_
  bool busyReal_ = false;
  double expectDeadline_ = -1;  // game time by which an expectation must hold
  std::optional<double> startTime_;
  std::function<void()> onBusyEnd_;
  std::string failure_;
  // The analytics events as last read: an expectation waiting for one looks
  // every frame, and the records are read again only after a new event.
  const std::vector<engine::AnalyticsEvent>& analyticsEvents();
  std::vector<engine::AnalyticsEvent> events_;
  std::optional<std::pair<unsigned, uint64_t>> eventsRead_;  // records generation, log count
};

// Finds an object by "Scene:Root/Child" or "Root/Child" or a bare name,
// inactive objects included.
engine::GameObject* findByPath(engine::Runtime& rt, const std::string& address);
// The first visible, pressable widget whose click or press calls
// "Type.Operation"; null with the reason in `why` when there is none.
engine::GameObject* findBoundWidget(engine::Runtime& rt, const std::string& binding, std::string& why);

}  // namespace app
