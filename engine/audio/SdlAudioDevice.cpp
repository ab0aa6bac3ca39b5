/*
 * Opens an SDL output that pulls sound from a mixer. submit updates the mixer on the caller's
 * thread, while SDL runs callback on its own thread to fill each buffer; the device lock keeps the
 * two apart.
 */
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* error) {
  auto fail = [&](const char* step) -> std::unique_ptr<SdlAudioDevice> {
    if (error) *error = std::string(step) + ": " + SDL_GetError();
    return nullptr;
  };
  if (!sdl::available()) {
    if (error) *error = "SDL audio: SDL2 could not be opened";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
  // Allocated before opening because SDL keeps its address as userdata. With id 0 the destructor
  // does nothing, so a failed open shuts the subsystem down itself.
  auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(0, 44100, ""));
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = device.get();
  SDL_AudioSpec got{};
  // The mixer resamples to whatever rate the card offers; SDL converts the rest.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    // Reads the SDL error before quitting the subsystem can change it.
    auto result = fail("opening the device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
  }
  device->id_ = id;
  device->mixer_ = Mixer(got.freq);
  const char* driver = SDL_GetCurrentAudioDriver();
  device->driver_ = driver ? driver : "";
  // SDL opens devices paused, so callback first runs here, after the mixer has its real rate.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

SdlAudioDevice::SdlAudioDevice(SDL_AudioDeviceID id, int rate, std::string driver)
    : id_(id), driver_(std::move(driver)), mixer_(rate) {}

SdlAudioDevice::~SdlAudioDevice() {
  if (id_ == 0) return;
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::name() const { return "sdl:" + driver_; }

void SdlAudioDevice::submit(const std::vector<VoiceState>& voices) {
  SDL_LockAudioDevice(id_);
  mixer_.sync(voices);
  SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int len) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  d->mixer_.render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
