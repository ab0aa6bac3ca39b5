#pragma once
// The stars of the complete screen, the game's own addition: when the screen
// comes up it rates the win by the mission time left against the level
// record's thresholds (TwoStarsTimeLeft, ThreeStarsTimeLeft; a quarter and a
// half of the time limit when the record leaves them at 0), keeps the best
// for the level (game/shell/LevelStars.h) and lights that many of its star
// images. A mission without a timer earns three.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Image;
}  // namespace engine

class CompleteStars : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> Stars;
  std::string OnSprite;
  std::string OffSprite;

  int earned() const { return earned_; }
  // Lights the first `count` star images.
  void show(int count);

  void onEnable() override;
  static void reflect(engine::Reflector<CompleteStars>& r);

 private:
  int earned_ = 0;
};
