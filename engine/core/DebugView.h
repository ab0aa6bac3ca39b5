#pragma once
// Switches of the developers' debug view, set from the command line. Layout
// helpers in the game read them; nothing in a player's game depends on them.
namespace engine {

struct DebugView {
  // Waypoint paths are drawn (--debug-paths).
  static inline bool paths = false;
};

}  // namespace engine
