#pragma once
// Light: the sun. It shines along its object's +Z. The light enabled first
// lights the scene; with none, a default sun high in the south-east is used.
//
// RenderSettings: the scene's ambient light, sky and fog. The one enabled
// first applies; without one the defaults below do.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class Reflector;

class Light : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  bool shadows = true;

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<Light>& r);
};

enum class FogMode { Linear, Exponential };

class RenderSettings : public Component {
 public:
  Color ambientLight{0.42f, 0.45f, 0.5f, 1};
  Color skyColor{0.33f, 0.55f, 0.85f, 1};  // straight up
  Color horizonColor{0.75f, 0.85f, 0.95f, 1};
  Color groundColor{0.4f, 0.38f, 0.35f, 1};  // below the horizon
  bool fog = false;
  Color fogColor{0.75f, 0.8f, 0.85f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;     // exponential fog
  float fogStartDistance = 50;  // linear fog
  float fogEndDistance = 400;

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<RenderSettings>& r);
};

}  // namespace engine
