/*
 * Links coroutines to the scheduler through the RoutineSlot they share. Each co_await goes through
 * await_transform: a wait is written to the slot along with the coroutine to resume, while a child
 * routine takes over its parent's slot, starts at once and hands control back to the parent when
 * it ends. A Routine owns its frame until it is moved from.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineScheduler.h"

#include <utility>

namespace omnibus {

Routine::Routine(Handle handle) : handle_(handle) {}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The old frame goes first, or overwriting the handle would leak it; the exchange empties the
    // source so that two Routines never destroy one frame.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::operator bool() const { return static_cast<bool>(handle_); }

void RoutineWaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> self) const noexcept {
  RoutineSlot& slot = *self.promise().slot;
  slot.wait = wait;
  slot.leaf = self;
}

bool RoutineChildAwaiter::await_ready() const noexcept { return !child; }

std::coroutine_handle<> RoutineChildAwaiter::await_suspend(
    std::coroutine_handle<Routine::promise_type> parent) noexcept {
  Routine::promise_type& promise = child.handle_.promise();
  // Sharing the slot lets a wait at any depth set the same leaf, so the scheduler resumes the
  // innermost routine directly.
  promise.slot = parent.promise().slot;
  promise.continuation = parent;
  return child.handle_;
}

std::coroutine_handle<> RoutineFinalAwaiter::await_suspend(
    std::coroutine_handle<Routine::promise_type> self) const noexcept {
  // Back to the awaiting routine; the root returns to the scheduler, which then ends it.
  if (auto parent = self.promise().continuation) return parent;
  return std::noop_coroutine();
}

RoutineWaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) noexcept {
  return {{RoutineWait::Kind::kGameSeconds, wait.seconds}};
}

RoutineWaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) noexcept {
  return {{RoutineWait::Kind::kRealSeconds, wait.seconds}};
}

RoutineWaitAwaiter Routine::promise_type::await_transform(NextFrame) noexcept {
  return {{RoutineWait::Kind::kNextFrame, 0}};
}

RoutineWaitAwaiter Routine::promise_type::await_transform(WaitForFixedUpdate) noexcept {
  return {{RoutineWait::Kind::kFixedStep, 0}};
}

RoutineChildAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
  return {std::move(child)};
}

RoutineHandle::RoutineHandle(std::weak_ptr<RoutineSlot> slot) : slot_(std::move(slot)) {}

bool RoutineHandle::valid() const {
  const auto slot = slot_.lock();
  return slot && !slot->ended;
}

}  // namespace omnibus
