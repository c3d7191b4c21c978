#pragma once
// A set of texts for telling whether a dictionary key repeats: open addressing in one table
// sized from the expected count, so checking a whole dictionary costs a single allocation.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace omnibus {

class KeySet {
 public:
  /// Room for `expected` keys before the table grows. [Limit: expected < SIZE_MAX / 4]
  explicit KeySet(std::size_t expected) : slots_(std::bit_ceil(2 * expected + 2)) {}

  /// Empties the set for `expected` keys, keeping its table when that is large enough (a set
  /// reused for every save allocates only the first time).
  void Reset(std::size_t expected) {
    const std::size_t wanted = std::bit_ceil(2 * expected + 2);
    if (slots_.size() < wanted) slots_.assign(wanted, Slot{});
    else std::fill(slots_.begin(), slots_.end(), Slot{});
    size_ = 0;
  }

  /// Adds `key` and tells whether it was new. The text must outlive the set.
  bool Insert(std::string_view key) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Slot& slot = Find(slots_, key);
    if (slot.used) return false;
    slot = {key, true};
    ++size_;
    return true;
  }

 private:
  struct Slot {
    std::string_view key;
    bool used = false;
  };

  static Slot& Find(std::vector<Slot>& slots, std::string_view key) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask) {
      if (!slots[i].used || slots[i].key == key) return slots[i];
    }
  }

  void Grow() {
    std::vector<Slot> larger(2 * slots_.size());
    for (const Slot& slot : slots_) {
      if (slot.used) Find(larger, slot.key) = slot;
    }
    slots_ = std::move(larger);
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace omnibus
