#define ENGINE_SDL_NO_CALL_MACROS
#include "engine/core/SdlLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <atomic>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

struct Library {
  Functions functions;
  bool ok = false;
  std::atomic<bool> usable{false};  // ok, for readers that must not open the library
};

Library& library() {
  static Library lib;
  return lib;
}

// Opens SDL once (the sound card's thread may be first): true when every listed function was found.
bool openOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    Library& lib = library();
#ifdef __EMSCRIPTEN__
#define ENGINE_SDL_LINKED(name) lib.functions.name = &::name;
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_LINKED)
#undef ENGINE_SDL_LINKED
    lib.ok = true;
#else
    // The name the development package's link would have recorded; kept open to the end.
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
      const char* why = dlerror();
      Log::error(std::string("SDL2 could not be opened (no window, sound or WAV files): ") + (why ? why : "?"));
    } else {
      std::string missing;
#define ENGINE_SDL_LOOKUP(name)                                                   \
  lib.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (!lib.functions.name) missing += std::string(missing.empty() ? "" : ", ") + #name;
      ENGINE_SDL_FUNCTIONS(ENGINE_SDL_LOOKUP)
#undef ENGINE_SDL_LOOKUP
      lib.ok = missing.empty();
      if (!lib.ok) Log::error("SDL2 lacks " + missing + " (no window, sound or WAV files)");
    }
#endif
    lib.usable.store(lib.ok, std::memory_order_release);
  });
  return library().ok;
}

}  // namespace

bool available() { return openOnce(); }

bool loaded() { return library().usable.load(std::memory_order_acquire); }

const Functions& functions() {
  openOnce();
  return library().functions;
}

}  // namespace engine::sdl
