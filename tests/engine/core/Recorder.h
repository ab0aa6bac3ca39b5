/*
 * Collects the notes of all Recorders in one list, so calls on different objects can be compared
 * in order. Each callback goes through note, which appends label, dot and name to journal(), and
 * entries picks from that list by suffix. The list lives as long as the process, so a test has to
 * clear it first. addRecorder sets the label after addComponent returns, so on an active object
 * awake and onEnable are noted under the default label.
 */
#pragma once
// A component that writes down every callback it gets, so tests can assert
// the order of the frame.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"

namespace enginetest {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  std::string label = "r";
  int pings = 0;
  void note(const std::string& what) { journal().push_back(label + "." + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  void Ping() {
    ++pings;
    note("Ping");
  }
  void Shout(std::string s) { note("Shout:" + s); }
  void SetCount(int n) { pings = n; }
  static void reflect(engine::Reflector<Recorder>& r) {
    r.field("label", &Recorder::label)
        .field("pings", &Recorder::pings)
        .method("Ping", &Recorder::Ping)
        .method("Shout", &Recorder::Shout)
        .method("SetCount", &Recorder::SetCount);
  }
};

// Only the entries with this suffix, in order ("a.update", "b.update", ...).
inline std::vector<std::string> entries(const std::string& suffix) {
  std::vector<std::string> out;
  // The size check comes first because the subtraction is unsigned and would wrap round for an
  // entry shorter than the suffix.
  for (auto& e : journal())
    if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
  return out;
}

inline Recorder* addRecorder(engine::GameObject* go, const std::string& label) {
  auto* r = go->addComponent<Recorder>();
  r->label = label;
  return r;
}

}  // namespace enginetest
