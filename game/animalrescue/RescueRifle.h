#pragma once
// What the rescue scripts need of the rifle rig of the scene's manager: its
// zoom and shoot events and its aiming laser. Each is null (or does nothing)
// when the scene has no rifle.
#include "engine/reflect/Event.h"

namespace rescue {
engine::Event<>* rifleZoomEvent();
engine::Event<>* rifleShootEvent();
void disableLaser();
}  // namespace rescue
