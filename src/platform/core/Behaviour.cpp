/*
 * Implements a behaviour's switch, timed calls and coroutines as a thin layer over its World. The
 * only state changed here is the enabled flag; pending calls and running routines live in the
 * World's own lists, with this behaviour passed along as their owner. Timed calls are checked
 * before anything is scheduled, so a refused one leaves no trace.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/World.h"

#include <cmath>
#include <stdexcept>

namespace omnibus {

namespace {

void CheckCall(const GameObject& object, std::string_view name,
               const std::function<void()>& call, float delaySeconds) {
  // The message is built only when there is something to say: Invokes are scheduled in play.
  const auto refuse = [&](const char* why) {
    throw std::invalid_argument("Invoke '" + std::string(name) + "' on '" + object.name + "': " + why);
  };
  if (!call) refuse("the call is empty");
  // Written as a negated >= so that NaN, which fails every comparison, is refused as well.
  if (!(delaySeconds >= 0) || !std::isfinite(delaySeconds)) refuse("delaySeconds must be finite and >= 0");
}

}  // namespace

bool Behaviour::enabled() const { return enabled_; }

void Behaviour::SetEnabled(bool value) {
  // Setting the same value again stops here, so it causes no second notification.
  if (enabled_ == value) return;
  enabled_ = value;
  // Runs after the flag is stored, so the World sees the new value.
  world().SyncBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(std::string_view name, std::function<void()> call, float delaySeconds) {
  CheckCall(gameObject(), name, call, delaySeconds);
  World& w = world();
  // Due times are absolute game time: a delay of 2.5 at time 10 falls due at 12.5. The final 0
  // stands for no repeat, which InvokeRepeating rules out for its own rate.
  w.invokes_.Schedule(*this, name, std::move(call), w.clock_.time() + delaySeconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view name, std::function<void()> call, float delaySeconds,
                                float repeatRateSeconds) {
  CheckCall(gameObject(), name, call, delaySeconds);
  if (!(repeatRateSeconds > 0) || !std::isfinite(repeatRateSeconds)) {
    throw std::invalid_argument("InvokeRepeating '" + std::string(name) + "' on '" + gameObject().name +
                                "': repeatRateSeconds must be finite and > 0");
  }
  World& w = world();
  w.invokes_.Schedule(*this, name, std::move(call), w.clock_.time() + delaySeconds,
                      repeatRateSeconds);
}

void Behaviour::CancelInvoke() { world().invokes_.Cancel(*this); }

void Behaviour::CancelInvoke(std::string_view name) { world().invokes_.Cancel(*this, name); }

bool Behaviour::IsInvoking(std::string_view name) const {
  return world().invokes_.Contains(*this, name);
}

bool Behaviour::IsInvoking() const { return world().invokes_.Contains(*this); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return world().StartRoutine(*this, std::move(routine));
}

// Passes itself along with the handle, so the routine list can tell whose routine it is.
void Behaviour::StopCoroutine(RoutineHandle handle) { world().routines_.Stop(handle, *this); }

void Behaviour::StopAllCoroutines() { world().routines_.StopOwnedBy(*this); }

int Behaviour::RunningCoroutineCount() const { return world().routines_.CountOwnedBy(*this); }

World& Behaviour::world() const { return gameObject().world(); }

}  // namespace omnibus
