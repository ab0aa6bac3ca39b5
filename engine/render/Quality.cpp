#include "engine/render/Quality.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

int& current() {
  static int level = Quality::kDefault;
  return level;
}

// Software GL is the slowest part of the machine: the lower levels keep the
// frame cheap, the top ones add shadows and smoother edges. Edges are smoothed
// by a pass over the image rather than by multisampling, which software GL
// pays for on every pixel (it took a third of the top level's frame).
constexpr QualitySettings kLevels[] = {
    {false, 0, 0, 150, 0, false},
    {false, 0, 0, 300, 0, false},
    {true, 1024, 60, 600, 0, true},
    {true, 1024, 100, 1000, 0, true},
};

}  // namespace

ENGINE_RESET_STATIC(current() = Quality::kDefault);

int Quality::level() { return current(); }
void Quality::setLevel(int level) { current() = std::clamp(level, kLowest, kHighest); }
const QualitySettings& Quality::settingsFor(int level) { return kLevels[std::clamp(level, kLowest, kHighest)]; }

}  // namespace engine
