/*
 * Fills each tile's star row from the best result stored for its level.
 */
#include "game/menu/LevelTileStars.h"

#include <string>

#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "game/shell/LevelStars.h"

void LevelTileStars::refresh() {
  for (int i = 0; i < static_cast<int>(Tiles.size()); ++i) {
    engine::GameObject* row = Tiles[i].get();
    if (!row) continue;
    // An unset tile still uses up its level number, so later tiles keep theirs. With FirstLevel 1,
    // Tiles[3] shows level 4.
    const int stars = levelstars::best(Mode, FirstLevel + i);
    // A best of 2 gives Star1 and Star2 the lit sprite and the rest the unlit one.
    row->setActive(stars > 0);
    for (int k = 0; k < levelstars::kMaxStars; ++k)
      if (engine::GameObject* star = row->findChild("Star" + std::to_string(k + 1)))
        if (auto* img = star->getComponent<engine::Image>()) img->sprite = k < stars ? OnSprite : OffSprite;
  }
}

void LevelTileStars::onEnable() { refresh(); }

void LevelTileStars::reflect(engine::Reflector<LevelTileStars>& r) {
  r.field("Mode", &LevelTileStars::Mode)
      .field("FirstLevel", &LevelTileStars::FirstLevel)
      .field("Tiles", &LevelTileStars::Tiles)
      .field("OnSprite", &LevelTileStars::OnSprite)
      .field("OffSprite", &LevelTileStars::OffSprite)
      .method("refresh", &LevelTileStars::refresh);
}
REGISTER_COMPONENT(LevelTileStars)
