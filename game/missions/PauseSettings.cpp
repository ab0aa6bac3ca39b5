/*
 * Turns the stored control and graphics choices into engine settings and repaints the matching
 * images and buttons. Values are checked before anything is changed, so an unknown choice leaves
 * both the setting and the picture as they were.
 */
#include "game/missions/PauseSettings.h"

#include "engine/ui/Image.h"
#include "game/missions/MissionPlatform.h"
#include "game/missions/MissionRules.h"

namespace pausesettings {

bool knownScheme(int scheme) { return scheme >= missionrules::kTouchScheme && scheme <= missionrules::kTiltScheme; }

void paintSchemeImages(int scheme, const SchemeImage (&images)[3]) {
  // Missing images are skipped one by one, so a screen may leave some unset.
  for (int i = 0; i < 3; ++i)
    if (images[i].image) images[i].image->sprite = scheme == i ? images[i].selected : images[i].white;
}

bool applyScheme(int scheme, const SchemeImage (&images)[3]) {
  if (!knownScheme(scheme)) return false;
  mission::setControlScheme(scheme);
  paintSchemeImages(scheme, images);
  return true;
}

// The range test comes before the table lookup and keeps the index inside its three entries; -1 is
// the "unknown" mark that the functions below test for.
int qualityLevelFor(int graphic) {
  static constexpr int kLevelFor[] = {3, 1, 0};
  return graphic >= 0 && graphic <= 2 ? kLevelFor[graphic] : -1;
}

void colourGraphicsButtons(const std::vector<engine::Ref<engine::Image>>& buttons, int selected) {
  // Used here only as a validity test, so that an unknown choice does not black out the whole row.
  if (qualityLevelFor(selected) < 0) return;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
    if (buttons[i]) buttons[i]->color = i == selected ? engine::Color::white() : engine::Color::black();
}

void applyGraphics(const std::vector<engine::Ref<engine::Image>>& buttons, int graphic) {
  const int level = qualityLevelFor(graphic);
  if (level < 0) return;
  mission::setQualityLevel(level);
  colourGraphicsButtons(buttons, graphic);
}

}  // namespace pausesettings
