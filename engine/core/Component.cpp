/*
 * Implements the part of a component that talks to the runtime: which per-frame calls it is due,
 * its enabled flag, its timed calls and its routines. The component keeps only flags; the timed
 * calls and routines themselves live in the current Runtime, keyed by the component. The per-frame
 * mask is derived from those flags, so it has to be refreshed whenever one of them changes.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/TimedCalls.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

// Recomputes the due calls and reports only the difference. With a live, started component whose
// base update() has run, notOverridden_ is 2 and the mask goes from 7 to 5, so lost is 2 and
// gained is 0. A component that is not both live and started is due nothing.
void Component::refreshPhaseMask() {
  const uint8_t now = live_ && started_ ? static_cast<uint8_t>(~notOverridden_ & 7) : 0;
  if (now == phaseMask_) return;
  const uint8_t lost = phaseMask_ & ~now;
  const uint8_t gained = now & ~phaseMask_;
  phaseMask_ = now;
  if (!Runtime::exists()) return;
  Runtime::current().phaseMaskChanged(*this, lost, gained);
}

// The base versions only tell the frame that this type has nothing to do here.
void Component::fixedUpdate() {
  notOverridden_ |= kFixedBit;
  refreshPhaseMask();
}
// Reached only when the type has no override, or when an override calls it; either way update() is
// dropped from the mask for good.
void Component::update() {
  notOverridden_ |= kUpdateBit;
  refreshPhaseMask();
}
void Component::lateUpdate() {
  notOverridden_ |= kLateBit;
  refreshPhaseMask();
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Outside a scene only the flag is stored, as there is no running frame to tell.
  if (gameObject_ && gameObject_->scene() && Runtime::exists()) Runtime::current().componentEnabledChanged(*this);
}

std::string Component::typeName() const {
  if (typeInfo_) return typeInfo_->name;
  int status = 0;
  // The demangled name is allocated with malloc, so it is copied into out and then freed; free
  // accepts the null of a failed call.
  char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : typeid(*this).name();
  std::free(demangled);
  const size_t colon = out.rfind("::");
  return colon == std::string::npos ? out : out.substr(colon + 2);
}

namespace {
// Checked when the call is scheduled, so a misspelt name is logged at once and nothing is queued.
bool hasZeroArgMethod(const Component& c, std::string_view method) {
  const TypeInfo* t = c.typeInfo();
  const MethodInfo* m = t ? t->findMethod(method) : nullptr;
  if (m && m->arity == 0) return true;
  Log::error("Trying to invoke method " + c.typeName() + "." + std::string(method) + " which does not exist");
  return false;
}
}  // namespace

void Component::invoke(std::string_view method, float seconds) {
  if (!hasZeroArgMethod(*this, method)) return;
  Runtime& rt = Runtime::current();
  rt.timedCalls().add(*this, std::string(method), rt.clock().time + seconds, -1);
}

void Component::invokeRepeating(std::string_view method, float first, float every) {
  if (!hasZeroArgMethod(*this, method)) return;
  Runtime& rt = Runtime::current();
  // A negative interval becomes 0, which keeps it apart from the -1 that invoke() passes for a
  // single call.
  rt.timedCalls().add(*this, std::string(method), rt.clock().time + first, every < 0 ? 0 : every);
}

void Component::cancelInvoke(std::string_view method) { Runtime::current().timedCalls().cancel(*this, method); }
void Component::cancelInvoke() { Runtime::current().timedCalls().cancelAll(*this); }
bool Component::isInvoking(std::string_view method) const {
  return Runtime::current().timedCalls().pending(*this, method);
}
bool Component::isInvoking() const { return Runtime::current().timedCalls().pendingAny(*this); }

// Returns 0 when the routine was refused; the routine passed in is then dropped without having
// been handed to the scheduler.
RoutineId Component::startRoutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::error("Routine couldn't be started because the object '" +
               (gameObject_ ? gameObject_->path() : std::string("?")) + "' is inactive");
    return 0;
  }
  return Runtime::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { Runtime::current().routines().stop(id); }
void Component::stopAllRoutines() { Runtime::current().routines().stopAll(*this); }

}  // namespace engine
