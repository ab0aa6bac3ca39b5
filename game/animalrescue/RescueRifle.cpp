#include "game/animalrescue/RescueRifle.h"

namespace rescue {
engine::Event<>* rifleZoomEvent() { return nullptr; }
engine::Event<>* rifleShootEvent() { return nullptr; }
void disableLaser() {}
}  // namespace rescue
