#pragma once
// Resumable routines: C++20 coroutines that a behaviour starts with StartCoroutine and the
// World resumes. A function returning Routine may co_await:
//   WaitForSeconds{s}          s seconds of game time (scaled; stalls while the scale is 0)
//   WaitForSecondsRealtime{s}  s seconds of real time
//   NextFrame{}                the next frame
//   WaitForFixedUpdate{}       the end of the next fixed step (the current one, from FixedUpdate)
//   another Routine            which runs to its end first, as part of this routine
// Waits on frames and seconds resume in the routine phase of a later frame than the one that
// started the wait (so a wait of 0 seconds lasts one frame). See World.h for the frame order.
//
// The World owns started routines: their frames are destroyed when they end or are stopped,
// and a Routine that is never started destroys its frame itself.

#include "platform/memory/SmallBlockPool.h"

#include <coroutine>
#include <cstddef>
#include <memory>

namespace omnibus {

struct WaitForSeconds {
  float seconds;  ///< Game time. [Limit: >= 0]
};
struct WaitForSecondsRealtime {
  float seconds;  ///< Real time, unaffected by the time scale. [Limit: >= 0]
};
struct NextFrame {};
struct WaitForFixedUpdate {};

/// What a suspended routine waits for; written by the awaitables, read by the scheduler.
struct RoutineWait {
  enum class Kind { kGameSeconds, kRealSeconds, kNextFrame, kFixedStep };
  Kind kind = Kind::kNextFrame;
  float seconds = 0;
};

struct RoutineSlot;

/// The return type of a routine function. Move-only.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  /// False once moved from (started, or awaited by another routine).
  explicit operator bool() const;

 private:
  friend class RoutineScheduler;
  friend struct RoutineChildAwaiter;
  explicit Routine(Handle handle);

  Handle handle_;
};

struct RoutineWaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> self) const noexcept;
  void await_resume() const noexcept {}
};

/// Holds the awaited routine in the parent's frame, so stopping the parent destroys it too.
struct RoutineChildAwaiter {
  Routine child;
  bool await_ready() const noexcept;
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> parent) noexcept;
  void await_resume() const noexcept {}
};

struct RoutineFinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> self) const noexcept;
  void await_resume() const noexcept {}
};

struct Routine::promise_type {
  RoutineSlot* slot = nullptr;             ///< The scheduler entry running this routine chain.
  std::coroutine_handle<> continuation;    ///< The routine awaiting this one, if any.

  /// Frames come from SmallBlockPool: routines start in play (a bus calling its passengers).
  static void* operator new(std::size_t size) { return SmallBlockPool::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { SmallBlockPool::Release(frame, size); }

  Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  RoutineFinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  /// The exception leaves through the scheduler (and so World::Frame or StartCoroutine); the
  /// routine counts as ended.
  void unhandled_exception() { throw; }

  RoutineWaitAwaiter await_transform(WaitForSeconds wait) noexcept;
  RoutineWaitAwaiter await_transform(WaitForSecondsRealtime wait) noexcept;
  RoutineWaitAwaiter await_transform(NextFrame) noexcept;
  RoutineWaitAwaiter await_transform(WaitForFixedUpdate) noexcept;
  RoutineChildAwaiter await_transform(Routine&& child) noexcept;
};

/// Refers to a started routine. Copyable; the default one refers to nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  /// The routine is still running (neither ended nor stopped).
  bool valid() const;

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<RoutineSlot> slot);

  std::weak_ptr<RoutineSlot> slot_;
};

}  // namespace omnibus
