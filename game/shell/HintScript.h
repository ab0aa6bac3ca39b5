#pragma once
// A loading-screen hint: before the first frame one of the eight hints is
// drawn, each with the same chance, and shown in `hintText` (the Text on the
// same object when that is not set).
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class HintScript : public engine::Component {
 public:
  static const std::array<std::string_view, 8> Hints;

  engine::Ref<engine::Text> hintText;

  void start() override;
  HintScript() { skipFrameCalls(); }
  static void reflect(engine::Reflector<HintScript>& r);
};

}  // namespace game
