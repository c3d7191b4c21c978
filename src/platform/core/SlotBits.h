#pragma once
// A row of bits, one per slot of a list, with a scan for the next set one: the World marks which
// of its behaviours run, so a phase steps over the rest without reading them.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace omnibus {

class SlotBits {
 public:
  /// Room for slots [0, count): new bits are clear, bits from `count` on are dropped.
  void Resize(std::size_t count) {
    words_.resize((count + 63) / 64);
    if (count % 64 != 0) words_.back() &= (std::uint64_t{1} << (count % 64)) - 1;
  }
  void ClearAll() {
    for (std::uint64_t& word : words_) word = 0;
  }
  /// [Limit: slot below the count last given to Resize]
  void Set(std::size_t slot, bool value) {
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (value) {
      words_[slot / 64] |= bit;
    } else {
      words_[slot / 64] &= ~bit;
    }
  }

  /// The first slot in [from, end) set here, else `end`. [Limit: end within the count]
  std::size_t NextSet(std::size_t from, std::size_t end) const {
    return Next(from, end, [this](std::size_t w) { return words_[w]; });
  }
  /// The first slot in [from, end) set both here and in `other`, else `end`.
  std::size_t NextSetInBoth(const SlotBits& other, std::size_t from, std::size_t end) const {
    return Next(from, end, [this, &other](std::size_t w) { return words_[w] & other.words_[w]; });
  }

 private:
  template <class Word>
  static std::size_t Next(std::size_t from, std::size_t end, Word word) {
    while (from < end) {
      const std::uint64_t rest = word(from / 64) >> (from % 64);
      if (rest != 0) {
        from += static_cast<std::size_t>(std::countr_zero(rest));
        return from < end ? from : end;
      }
      from = (from / 64 + 1) * 64;
    }
    return end;
  }

  std::vector<std::uint64_t> words_;
};

}  // namespace omnibus
