#pragma once
// The World's part that owns started routines and resumes them when their waits are over.

#include "platform/routine/Routine.h"
#include "platform/time/FrameClock.h"

#include <coroutine>
#include <memory>
#include <vector>

namespace omnibus {

class Behaviour;

/// One started routine (with the routines it is awaiting, if any).
struct RoutineSlot {
  const Behaviour* owner = nullptr;
  std::coroutine_handle<> root;   ///< Owns the frames; empty once the routine has ended.
  std::coroutine_handle<> leaf;   ///< Resumed next: the root or the innermost awaited routine.
  RoutineWait wait;               ///< What it is suspended on.
  double due = 0;                 ///< Game or real time at which a seconds wait is over.
  long long frame = 0;            ///< Frame in which the wait began (frame waits end later).
  bool running = false;           ///< Inside resume(); a stop then takes effect on return.
  bool ended = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` up to its first wait; the handle is invalid if it ended already.
  RoutineHandle Start(const Behaviour& owner, Routine routine);
  /// Stops the routine if `owner` started it and it is still running.
  void Stop(const RoutineHandle& handle, const Behaviour& owner);
  void StopOwnedBy(const Behaviour& owner);
  /// Routines `owner` started that have not ended or been stopped.
  int CountOwnedBy(const Behaviour& owner) const;

  /// Resumes, in start order, the routines waiting for a frame or for seconds that are over
  /// (those of behaviours pending destruction stay suspended; the teardown stops them).
  void ResumeFrameWaits();
  /// Resumes the routines that were waiting for a fixed step when this call began.
  void ResumeFixedWaits();

 private:
  template <class IsOver>
  void ResumeWhere(IsOver isOver);
  void Run(RoutineSlot& slot);
  void Arm(RoutineSlot& slot);
  void Stop(RoutineSlot& slot);
  static void End(RoutineSlot& slot);

  const FrameClock& clock_;
  std::vector<std::shared_ptr<RoutineSlot>> slots_;  ///< In start order.
};

}  // namespace omnibus
