#pragma once

#include <cstdint>

namespace omnibus {

/// What a reward or a burst of flying coins is paid in.
enum class CoinType : std::int32_t {
  Coin = 0,
  Gem = 1,
};

}  // namespace omnibus
