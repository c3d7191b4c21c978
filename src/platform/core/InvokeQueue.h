#pragma once
// The World's pending Invoke / InvokeRepeating calls, taken in due-time order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

class Behaviour;
class FrameClock;

class InvokeQueue {
 public:
  /// `due` in game seconds; `repeatRate` in game seconds, 0 for a single call. The name is
  /// kept in a table of names shared by every queue, copied the first time it is seen.
  void Schedule(const Behaviour& owner, std::string_view name, std::function<void()> call, double due,
                double repeatRate);
  void Cancel(const Behaviour& owner);
  void Cancel(const Behaviour& owner, std::string_view name);
  bool Contains(const Behaviour& owner) const;
  bool Contains(const Behaviour& owner, std::string_view name) const;

  /// Runs, in due-time order (calls due at the same time in the order they were first
  /// scheduled), every call due by the clock's game time that was scheduled before this call
  /// (a repeating one as often as it fell due). Calls of behaviours whose destruction is
  /// pending are dropped instead.
  void RunDue(const FrameClock& clock);

 private:
  struct Entry {
    double due;
    std::uint64_t order;  ///< Scheduling order; breaks ties between equal due times.
    const Behaviour* owner;
    std::string_view name;  ///< In the table of names; lives as long as the program.
    std::shared_ptr<const std::function<void()>> call;
    double repeatRate;
  };
  /// Heap order: the entry on top is the earliest (due, order).
  static bool Later(const Entry& a, const Entry& b);
  void Push(Entry entry);
  template <class Match>
  void Remove(Match match);

  // A binary heap, so taking the next call and putting a repetition back cost a logarithm of
  // the pending calls (a busy station keeps hundreds repeating).
  std::vector<Entry> heap_;
  /// Scheduled while RunDue runs; they join heap_ when it ends, so they wait for the next frame.
  std::vector<Entry> scheduledWhileRunning_;
  bool running_ = false;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace omnibus
