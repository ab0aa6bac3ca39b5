/*
 * Each query and setting goes to the clock of the current Runtime, looked up anew on every call,
 * so no clock reference is kept when the runtime changes.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
Clock& clock() { return Runtime::current().clock(); }
}  // namespace

double Time::time() { return clock().time; }
float Time::deltaTime() {
  const Clock& c = clock();
  return c.inFixed ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
double Time::unscaledTime() { return clock().unscaledTime; }
double Time::realtime() { return clock().realtime; }
double Time::fixedTime() { return clock().fixedTime; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
void Time::setFixedDeltaTime(float s) {
  // Zero, negative and NaN steps are ignored without a log, leaving the previous step in force.
  if (s > 0) clock().fixedDeltaTime = s;
}
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) {
  // Written as a negation so that NaN is caught too; scale < 0 would let it through.
  if (!(scale >= 0)) {
    Log::error("Time scale must not be negative; using 0");
    scale = 0;
  }
  if (scale > 100) scale = 100;
  clock().timeScale = scale;
}
uint64_t Time::frameCount() { return clock().frameCount; }
bool Time::inFixedStep() { return clock().inFixed; }

}  // namespace engine
