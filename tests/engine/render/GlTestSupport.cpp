#include "GlTestSupport.h"

#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>
#include <string_view>

// Under X, SDL's desktop-bus connection leaves a buffer behind on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace rendertest {

void prepareGl() {
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Mesa's software driver keeps some memory for the life of the process and
  // is unloaded before exit, which leaves the leak checker blaming unknown
  // code. Keeping its libraries loaded leaves that memory reachable.
  for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
}

bool glRequired() {
  const char* v = std::getenv("TRUCKGAME_REQUIRE_GL");
  return v && *v && std::string_view(v) != "0";
}

}  // namespace rendertest
