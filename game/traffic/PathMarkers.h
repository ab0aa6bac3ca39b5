#pragma once
// Path markers for laying out levels: a line from each waypoint to the next
// and a wire sphere of radius 0.9 around every waypoint after the first, in
// RayColor. They are drawn only in the debug view (engine::DebugView::paths,
// which --debug-paths switches on) and do nothing else in the running game.
//
// The marker pieces hang under an object of their own at the scene root,
// never under the path, so no driver mistakes them for waypoints.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/DebugView.h"
#include "game/traffic/TrafficPath.h"

namespace engine {
template <class T>
class Reflector;
}

class PathMarkers : public engine::Component {
 public:
  traffic::Path path;  // the waypoints below this object, collected when drawn
  engine::Color RayColor = engine::Color::white();

  // The object that holds the drawn pieces, while they are shown.
  engine::GameObject* drawing() const { return drawing_.get(); }

  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<PathMarkers>& r);

 private:
  void draw();
  void erase();
  engine::Ref<engine::GameObject> drawing_;
};

// The two marker components of the level layouts; they are the same.
class PathScript : public PathMarkers {
 public:
  static void reflect(engine::Reflector<PathScript>& r);
};
class PathO : public PathMarkers {
 public:
  static void reflect(engine::Reflector<PathO>& r);
};
