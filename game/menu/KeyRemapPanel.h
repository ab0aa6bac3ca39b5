#pragma once
// The settings' driving keys, the game's own addition: one row a driving
// action with the key it answers now. Tapping a row asks for a key (a prompt
// over the panel takes every finger and key meanwhile); the next key pressed
// is bound to the action (game/shell/DrivingKeys.h swaps it with an action
// that had it), Escape keeps the old one. Reset brings back the usual keys.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Text;
}  // namespace engine

class KeyRemapPanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> KeyTexts;  // one a driving action, in DrivingKeys' order
  engine::Ref<engine::GameObject> Prompt;
  engine::Ref<engine::Text> PromptText;

  void Listen(int action);
  void Cancel();
  void ResetKeys();
  int listening() const { return listening_; }

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<KeyRemapPanel>& r);

 private:
  void refresh();
  int listening_ = -1;
};
