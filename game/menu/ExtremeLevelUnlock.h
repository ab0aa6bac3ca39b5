#pragma once
// Opens the extreme list's level tiles as far as the player has come: the
// mission writes "UnlockExtremeLevels" on each extreme win, as it writes
// "UnlockBeginnerLevels" for the beginner list, but nothing else on the menu
// reads it, so without this the extreme tiles past the first would stay locked
// for good. The rule is the beginner list's: tiles 2 up to the stored index.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
template <class T>
class Reflector;
}  // namespace engine

class ExtremeLevelUnlock : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> LevelExtremeBtns;  // by level index; element 0 stands for none
  std::vector<engine::Ref<engine::GameObject>> LockExtremeBtns;

  void onEnable() override;  // each time the list is shown
  static void reflect(engine::Reflector<ExtremeLevelUnlock>& r);
};
