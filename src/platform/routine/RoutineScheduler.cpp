/*
 * Drives started routines through their slots: Start takes over the frame and runs it to its first
 * wait, Arm notes when that wait began and when it is due, and the Resume calls run the slots
 * whose wait is over. Ending a slot destroys its frames but leaves the entry in slots_ until a
 * ResumeWhere pass erases it, so loops by index stay valid.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/core/Behaviour.h"
#include "platform/memory/SmallBlockPool.h"

#include <utility>

namespace omnibus {

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
  for (std::size_t i = 0; i < slots_.size(); ++i) End(*slots_[i]);
}

RoutineHandle RoutineScheduler::Start(const Behaviour& owner, Routine routine) {
  if (!routine) return {};
  auto slot = std::allocate_shared<RoutineSlot>(PoolAllocator<RoutineSlot>{});
  slot->owner = &owner;
  const Routine::Handle handle = std::exchange(routine.handle_, {});
  handle.promise().slot = slot.get();
  slot->root = handle;
  slot->leaf = handle;
  // Listed before it runs, so a StopOwnedBy call made during the first run finds it.
  slots_.push_back(slot);
  Run(*slot);
  return slot->ended ? RoutineHandle{} : RoutineHandle{slot};
}

void RoutineScheduler::Stop(const RoutineHandle& handle, const Behaviour& owner) {
  if (const auto slot = handle.slot_.lock(); slot && slot->owner == &owner) Stop(*slot);
}

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
  // By index: destroying a frame runs its locals' destructors, which may start routines.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i]->owner == &owner) Stop(*slots_[i]);
  }
}

int RoutineScheduler::CountOwnedBy(const Behaviour& owner) const {
  int count = 0;
  for (const auto& slot : slots_) {
    if (slot->owner == &owner && !slot->ended) ++count;
  }
  return count;
}

void RoutineScheduler::ResumeFrameWaits() {
  const long long frame = clock_.frameCount();
  ResumeWhere([this, frame](const RoutineSlot& slot) {
    // A wait begun in this frame is not over yet: WaitForSeconds{0} begun in frame 10 can end in
    // frame 11 at the earliest.
    if (slot.frame >= frame) return false;
    switch (slot.wait.kind) {
      case RoutineWait::Kind::kNextFrame: return true;
      case RoutineWait::Kind::kGameSeconds: return clock_.Reached(slot.due);
      case RoutineWait::Kind::kRealSeconds: return clock_.RealReached(slot.due);
      case RoutineWait::Kind::kFixedStep: return false;
    }
    return false;
  });
}

void RoutineScheduler::ResumeFixedWaits() {
  ResumeWhere([](const RoutineSlot& slot) { return slot.wait.kind == RoutineWait::Kind::kFixedStep; });
}

template <class IsOver>
void RoutineScheduler::ResumeWhere(IsOver isOver) {
  // Each routine is visited at most once: those started while resuming are appended and wait
  // for the next phase (slots are heap-allocated, so a reference survives the vector
  // growing). A routine whose owner is pending destruction stays suspended until the
  // teardown stops it.
  for (std::size_t i = 0, n = slots_.size(); i < n; ++i) {
    RoutineSlot& slot = *slots_[i];
    if (!slot.ended && !slot.owner->IsDestroyed() && isOver(slot)) Run(slot);
  }
  std::erase_if(slots_, [](const auto& slot) { return slot->ended; });
}

void RoutineScheduler::Run(RoutineSlot& slot) {
  slot.running = true;
  try {
    // When a child ends, its parent continues inside this same call. An exception from either ends
    // the whole chain.
    slot.leaf.resume();
  } catch (...) {
    slot.running = false;
    End(slot);
    throw;
  }
  slot.running = false;
  if (slot.ended || slot.root.done()) {
    End(slot);
  } else {
    Arm(slot);
  }
}

void RoutineScheduler::Arm(RoutineSlot& slot) {
  slot.frame = clock_.frameCount();
  if (slot.wait.kind == RoutineWait::Kind::kGameSeconds) {
    // With time() at 10 and a wait of 1.5 seconds, due becomes 11.5.
    slot.due = clock_.time() + slot.wait.seconds;
  } else if (slot.wait.kind == RoutineWait::Kind::kRealSeconds) {
    slot.due = clock_.realtime() + slot.wait.seconds;
  }
}

void RoutineScheduler::Stop(RoutineSlot& slot) {
  if (slot.ended) return;
  slot.ended = true;
  // A coroutine must not be destroyed while it runs, so one that stops itself is only marked here
  // and Run ends it once resume() returns.
  if (!slot.running) End(slot);
}

void RoutineScheduler::End(RoutineSlot& slot) {
  slot.ended = true;
  slot.leaf = {};
  // Emptying root first means a second End finds nothing to destroy. Awaited children go too,
  // since their parents' frames hold them.
  if (const auto root = std::exchange(slot.root, {})) root.destroy();
}

}  // namespace omnibus
