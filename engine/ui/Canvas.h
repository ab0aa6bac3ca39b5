#pragma once
// The root of a screen of interface. Widgets below a canvas are laid out in
// canvas units (a 1920 x 1080 reference screen unless told otherwise) and the
// canvas scales them to the window: with matchWidthOrHeight 0 the width sets
// the scale, with 1 the height, in between a blend (on a log scale, so that
// 0.5 keeps the area in proportion). Canvases draw in sortOrder (lower first,
// ties in scene order); a disabled canvas hides everything below it, nested
// canvases included.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class Reflector;

class Canvas : public Component {
 public:
  int sortOrder = 0;
  glm::vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
  bool scaleWithScreenSize = true;
  float scaleFactor = 1;  // used when not scaling with the screen

  // Window pixels per canvas unit for a window of this size.
  float scaleFor(glm::vec2 screenPixels) const;
  // True for a canvas with no canvas above it.
  bool isRoot() const;

  void onEnable() override;
  void onDisable() override;
  static void reflect(Reflector<Canvas>& r);
};

}  // namespace engine
