#pragma once
// Graphics quality levels 0 (lowest) to 3 (highest). The game picks one from
// its settings; the renderer reads what the level means each frame, so a
// change shows on the next frame.
namespace engine {

struct QualitySettings {
  bool shadows;
  int shadowMapSize;         // texels along one side
  float shadowDistance;      // metres from the camera that shadows cover
  float drawDistance;        // metres; nothing farther is drawn (the camera's far clip may be nearer)
  int msaaSamples;           // 0: no multisampling
  bool smoothEdges = false;  // a cheap edge-smoothing pass over the 3D image
};

class Quality {
 public:
  static constexpr int kLowest = 0;
  static constexpr int kHighest = 3;
  static constexpr int kDefault = 2;

  static int level();
  // Values outside 0..3 are clamped.
  static void setLevel(int level);
  static const QualitySettings& settings() { return settingsFor(level()); }
  static const QualitySettings& settingsFor(int level);
};

}  // namespace engine
