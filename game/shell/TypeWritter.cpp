#include "game/shell/TypeWritter.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"

namespace game {

std::string utf8Prefix(const std::string& s, size_t n) {
  size_t i = 0;
  for (size_t count = 0; i < s.size() && count < n; ++count) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;  // continuation bytes
  }
  return s.substr(0, i);
}

void TypeWritter::start() { currentTime = engine::Time::time(); }

void TypeWritter::update() {
  // Frame times add up in steps of 1/60 s; the tolerance keeps three frames
  // counting as the full 0.05 s.
  constexpr double kTolerance = 1e-6;
  const double now = engine::Time::time();
  if (now - currentTime >= kStepSeconds - kTolerance && shown_ != output) {
    ++characters_;
    shown_ = utf8Prefix(output, characters_);
    currentTime = now;
  }
  engine::Text* field = text ? text.get() : get<engine::Text>();
  if (field) field->setText(shown_);
}

void TypeWritter::reflect(engine::Reflector<TypeWritter>& r) {
  r.field("output", &TypeWritter::output).field("text", &TypeWritter::text);
}

}  // namespace game

REGISTER_COMPONENT(game::TypeWritter)
