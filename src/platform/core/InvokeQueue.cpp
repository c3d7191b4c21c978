#include "platform/core/InvokeQueue.h"

#include "platform/core/Behaviour.h"
#include "platform/memory/SmallBlockPool.h"
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace omnibus {
namespace {

/// The one lasting copy of `name`: the game schedules the same few names every frame, so each
/// is copied once instead of on every call. Frame thread only, as every Invoke is.
std::string_view Interned(std::string_view name) {
  static std::set<std::string, std::less<>> names;
  auto at = names.find(name);
  if (at == names.end()) at = names.emplace(name).first;
  return *at;
}

}  // namespace

void InvokeQueue::Schedule(const Behaviour& owner, std::string_view name, std::function<void()> call,
                           double due, double repeatRate) {
  Entry entry{due, nextOrder_++, &owner, Interned(name),
              std::allocate_shared<const std::function<void()>>(PoolAllocator<std::function<void()>>{},
                                                                std::move(call)),
              repeatRate};
  if (running_) {
    scheduledWhileRunning_.push_back(std::move(entry));
  } else {
    Push(std::move(entry));
  }
}

void InvokeQueue::Cancel(const Behaviour& owner) {
  Remove([&](const Entry& e) { return e.owner == &owner; });
}

void InvokeQueue::Cancel(const Behaviour& owner, std::string_view name) {
  Remove([&](const Entry& e) { return e.owner == &owner && e.name == name; });
}

bool InvokeQueue::Contains(const Behaviour& owner) const {
  const auto mine = [&](const Entry& e) { return e.owner == &owner; };
  return std::any_of(heap_.begin(), heap_.end(), mine) ||
         std::any_of(scheduledWhileRunning_.begin(), scheduledWhileRunning_.end(), mine);
}

bool InvokeQueue::Contains(const Behaviour& owner, std::string_view name) const {
  const auto mine = [&](const Entry& e) { return e.owner == &owner && e.name == name; };
  return std::any_of(heap_.begin(), heap_.end(), mine) ||
         std::any_of(scheduledWhileRunning_.begin(), scheduledWhileRunning_.end(), mine);
}

void InvokeQueue::RunDue(const FrameClock& clock) {
  // Calls scheduled from inside a call wait for the next frame, so a zero delay cannot loop.
  struct Running {
    InvokeQueue& queue;
    explicit Running(InvokeQueue& q) : queue(q) { queue.running_ = true; }
    ~Running() {
      queue.running_ = false;
      for (Entry& entry : queue.scheduledWhileRunning_) queue.Push(std::move(entry));
      queue.scheduledWhileRunning_.clear();
    }
  } running(*this);
  while (!heap_.empty() && clock.Reached(heap_.front().due)) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Entry entry = std::move(heap_.back());
    heap_.pop_back();
    if (entry.owner->IsDestroyed()) continue;
    if (entry.repeatRate > 0) {
      // Requeued before the call, so the call itself can cancel the repetition.
      const auto call = entry.call;
      entry.due += entry.repeatRate;
      Push(std::move(entry));
      (*call)();
    } else {
      (*entry.call)();
    }
  }
}

bool InvokeQueue::Later(const Entry& a, const Entry& b) {
  return a.due > b.due || (a.due == b.due && a.order > b.order);
}

void InvokeQueue::Push(Entry entry) {
  heap_.push_back(std::move(entry));
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

template <class Match>
void InvokeQueue::Remove(Match match) {
  if (std::erase_if(heap_, match) > 0) std::make_heap(heap_.begin(), heap_.end(), Later);
  std::erase_if(scheduledWhileRunning_, match);
}

}  // namespace omnibus
