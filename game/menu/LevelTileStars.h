#pragma once
// The best stars of each won level on the level map's tiles, the game's own
// addition: whenever its list panel comes up it reads the stars kept for the
// list (game/shell/LevelStars.h) and shows each won level's row lit to its
// best; the rows of levels never won stay hidden.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class LevelTileStars : public engine::Component {
 public:
  int Mode = 0;                                        // the list: 0 beginner, 1 extreme
  int FirstLevel = 1;                                  // the level index of the first tile
  std::vector<engine::Ref<engine::GameObject>> Tiles;  // per tile its star row (Star1..Star3 images)
  std::string OnSprite;
  std::string OffSprite;

  void refresh();
  void onEnable() override;
  static void reflect(engine::Reflector<LevelTileStars>& r);
};
