#pragma once
// A picture (a sprite from assets/sprites, or a plain colour) filling its
// object's rectangle. Filled images show only part of themselves: a radial
// fill sweeps round from fillOrigin, horizontal and vertical fills grow from
// one side. The fill amount is always within 0..1: setting it outside that
// range stores the nearest end, as the park rings rely on.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Widget {
 public:
  std::string sprite;  // asset name without ".png"; empty: plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  bool fillClockwise = true;
  int fillOrigin =
      0;  // radial: 0 bottom, 1 right, 2 top, 3 left; horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top

  float fillAmount() const;
  void setFillAmount(float amount);

  void draw(UiDrawList& out, const UiRect& rect, float scale) const override;
  static void reflect(Reflector<Image>& r);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
