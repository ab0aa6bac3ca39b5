#pragma once
// The settings rows of a pause screen, shared by the truck missions' and the
// rescue mode's: the control-scheme images (the chosen one shows its
// selected sprite, the others their white one), the graphics buttons (the
// chosen level white, the others black) and the quality level each graphics
// choice stands for.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace pausesettings {

// One control-scheme image and its two sprites.
struct SchemeImage {
  const engine::Ref<engine::Image>& image;
  const std::string& selected;
  const std::string& white;
};

// "ControlSelect" (missionrules::kTouchScheme ... kTiltScheme).
bool knownScheme(int scheme);
// The touch, steering and tilt images, in that order.
void paintSchemeImages(int scheme, const SchemeImage (&images)[3]);
// Hands a known scheme to the vehicle controller and paints the images; an
// unknown value changes nothing (false).
bool applyScheme(int scheme, const SchemeImage (&images)[3]);

// "Graphic": 0 high, 1 medium, 2 low; the quality level each stands for is
// 3, 1 and 0, and -1 for any other value.
int qualityLevelFor(int graphic);
// Whites the button of the chosen level and blacks the others; an unknown
// level leaves them as they are.
void colourGraphicsButtons(const std::vector<engine::Ref<engine::Image>>& buttons, int selected);
// Applies a graphics choice: the quality level and the buttons' colours.
void applyGraphics(const std::vector<engine::Ref<engine::Image>>& buttons, int graphic);

}  // namespace pausesettings
