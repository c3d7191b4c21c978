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
  Insert({due, nextOrder_++, &owner, Interned(name),
          std::allocate_shared<const std::function<void()>>(PoolAllocator<std::function<void()>>{},
                                                            std::move(call)), repeatRate});
}

void InvokeQueue::Cancel(const Behaviour& owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

void InvokeQueue::Cancel(const Behaviour& owner, std::string_view name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner && e.name == name; });
}

bool InvokeQueue::Contains(const Behaviour& owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == &owner; });
}

bool InvokeQueue::Contains(const Behaviour& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == &owner && e.name == name; });
}

void InvokeQueue::RunDue(const FrameClock& clock) {
  // Calls scheduled from inside a call wait for the next frame, so a zero delay cannot loop.
  const std::uint64_t scheduledBefore = nextOrder_;
  for (;;) {
    const auto next = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return !clock.Reached(e.due) || e.order < scheduledBefore;
    });
    if (next == entries_.end() || !clock.Reached(next->due)) return;
    Entry entry = std::move(*next);
    entries_.erase(next);
    if (entry.owner->IsDestroyed()) continue;
    const auto call = entry.call;
    if (entry.repeatRate > 0) {
      // Requeued before the call, so the call itself can cancel the repetition.
      entry.due += entry.repeatRate;
      Insert(std::move(entry));
    }
    (*call)();
  }
}

void InvokeQueue::Insert(Entry entry) {
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry,
                                   [](const Entry& a, const Entry& b) {
                                     return a.due < b.due || (a.due == b.due && a.order < b.order);
                                   });
  entries_.insert(at, std::move(entry));
}

}  // namespace omnibus
