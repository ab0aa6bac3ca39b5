/*
 * Keeps scheduled calls in one unsorted list, which runDue() scans for the earliest due entry
 * before each call. Cancelling only marks an entry; marked ones are erased when the pass ends, so
 * indices stay valid while callbacks add or cancel calls. Owners are held as handles and resolved
 * just before their call.
 */
#include "engine/core/TimedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void TimedCalls::add(Component& owner, std::string method, double due, double every) {
  calls_.push_back(Call{owner.handle(), std::move(method), {}, due, every, nextSeq_++});
}

void TimedCalls::addFunction(std::function<void()> fn, double due) {
  calls_.push_back(Call{Handle{}, {}, std::move(fn), due, -1, nextSeq_++});
}

void TimedCalls::cancel(const Component& owner, std::string_view method) {
  for (auto& c : calls_)
    if (c.owner == owner.handle() && c.method == method) c.cancelled = true;
}

void TimedCalls::cancelAll(const Component& owner) {
  for (auto& c : calls_)
    if (c.owner == owner.handle() && !c.fn) c.cancelled = true;
}

bool TimedCalls::pending(const Component& owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner.handle() && c.method == method; });
}

bool TimedCalls::pendingAny(const Component& owner) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && !c.fn && c.owner == owner.handle(); });
}

void TimedCalls::runDue(double now) {
  const double eps = 1e-6;
  const uint64_t passStart = nextSeq_;  // calls asked for while running wait for a later frame
  for (int guard = 0; guard < 100000; ++guard) {
    // The earliest due call; ties go to the one asked for first.
    size_t best = calls_.size();
    for (size_t i = 0; i < calls_.size(); ++i) {
      const Call& c = calls_[i];
      if (c.cancelled || c.seq >= passStart || c.due > now + eps) continue;
      if (best == calls_.size() || c.due < calls_[best].due || (c.due == calls_[best].due && c.seq < calls_[best].seq))
        best = i;
    }
    if (best == calls_.size()) break;

    // A copy, since the callback may add calls and so reallocate calls_. The entry itself is
    // advanced or cancelled before the call, so a repeating call can cancel itself and a one-shot
    // no longer counts as pending while it runs.
    Call call = calls_[best];
    if (call.every >= 0) {
      // A repeating call keeps its seq and catches up within one pass: due 1.0, every 0.1, now
      // 1.25 runs for 1.0, 1.1 and 1.2, then waits at 1.3.
      calls_[best].due += call.every > 0 ? call.every : 1e-9;
      // The fresh seq is at least passStart, which bars the entry from the rest of this pass.
      if (call.every <= 0) calls_[best].seq = nextSeq_++;  // once a frame at most
    } else {
      calls_[best].cancelled = true;
    }

    if (call.fn) {
      try {
        call.fn();
      } catch (const std::exception& e) {
        reportException(nullptr, "timed call", e.what());
      }
      continue;
    }
    auto* owner = static_cast<Component*>(Object::resolve(call.owner));
    if (!owner) {
      // Marks all of the dead owner's calls at once, including those not yet due.
      for (auto& c : calls_)
        if (c.owner == call.owner) c.cancelled = true;  // dies with the component
      continue;
    }
    const TypeInfo* type = owner->typeInfo();
    const MethodInfo* m = type ? type->findMethod(call.method) : nullptr;
    if (!m || m->arity != 0) {
      Log::error("Trying to invoke method " + owner->typeName() + "." + call.method + " which does not exist");
      continue;
    }
    callSafely(*owner, call.method, [&] { m->call(owner, MethodArg{}); });
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

}  // namespace engine
