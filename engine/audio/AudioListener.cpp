/*
 * Keeps one pause flag and one master volume for all sources; being static, they work whether or
 * not a listener component exists, and a runtime reset puts both back to their defaults.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"

namespace engine {
namespace {
bool g_paused = false;
float g_volume = 1;
}  // namespace

ENGINE_RESET_STATIC((g_paused = false, g_volume = 1));

void AudioListener::setPause(bool paused) { g_paused = paused; }
bool AudioListener::pause() { return g_paused; }
void AudioListener::setVolume(float volume) { g_volume = std::clamp(volume, 0.f, 1.f); }
float AudioListener::volume() { return g_volume; }

void AudioListener::reflect(Reflector<AudioListener>&) {}
REGISTER_COMPONENT(AudioListener)

}  // namespace engine
