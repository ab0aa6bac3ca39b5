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
// frame cheap, the top ones add shadows and smoother edges.
constexpr QualitySettings kLevels[] = {
    {false, 0, 0, 150, 0},
    {false, 0, 0, 300, 0},
    {true, 1024, 60, 600, 2},
    {true, 2048, 100, 1000, 4},
};

}  // namespace

ENGINE_RESET_STATIC(current() = Quality::kDefault);

int Quality::level() { return current(); }
void Quality::setLevel(int level) { current() = std::clamp(level, kLowest, kHighest); }
const QualitySettings& Quality::settingsFor(int level) { return kLevels[std::clamp(level, kLowest, kHighest)]; }

}  // namespace engine
