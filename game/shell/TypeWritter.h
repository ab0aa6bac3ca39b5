#pragma once
// Typewriter text: one more character of `output` every 0.05 s of game time,
// counted from when the component starts, until the whole text shows. The
// text field (the Text on the same object unless `text` is set) is written
// every frame. Characters are whole UTF-8 characters, so Chinese texts type
// out cleanly.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class TypeWritter : public engine::Component {
 public:
  static constexpr double kStepSeconds = 0.05;

  std::string output;  // the full text
  engine::Ref<engine::Text> text;
  double currentTime = 0;  // game time of the last step

  // The text shown right now.
  const std::string& shown() const { return shown_; }

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<TypeWritter>& r);

 private:
  std::string shown_;
  size_t characters_ = 0;
};

// The first n UTF-8 characters of s (all of it when it has fewer).
std::string utf8Prefix(const std::string& s, size_t n);

}  // namespace game
