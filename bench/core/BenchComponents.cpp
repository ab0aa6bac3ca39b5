// Kept in a file of their own so the compiler cannot see through the calls.
#include "BenchComponents.h"

#include "engine/reflect/Reflector.h"

namespace bench {

void EmptyUpdate::update() {}

void Tagged::reflect(engine::Reflector<Tagged>& r) {
  r.field("speed", &Tagged::speed).field("label", &Tagged::label).field("offset", &Tagged::offset);
}
void Linked::reflect(engine::Reflector<Linked>& r) {
  r.field("target", &Linked::target).field("count", &Linked::count);
}
void Flagged::reflect(engine::Reflector<Flagged>& r) { r.field("on", &Flagged::on).field("values", &Flagged::values); }

REGISTER_COMPONENT(EmptyUpdate)
REGISTER_COMPONENT(Tagged)
REGISTER_COMPONENT(Linked)
REGISTER_COMPONENT(Flagged)

}  // namespace bench
