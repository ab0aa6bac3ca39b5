// libFuzzer entry point for one target, chosen when built
// (-DTRUCKGAME_FUZZ_TARGET="scene"); only built with Clang. Seed it with the
// same files: truckgame-libfuzz-scene ../../assets/scenes ../../tests/fuzz/regressions/scene
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/FuzzTargets.h"

namespace {
fuzz::Target& target() {
  static auto t = fuzz::makeTarget(TRUCKGAME_FUZZ_TARGET);
  return *t;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target().run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
