#pragma once
// The coin bursts a payout asks for, written down while it lives, as "Coin 25" or "Gem 10". Made
// after the screen, it takes the place of the screen's own coin spawner.

#include "progression/hooks/ProgressionHooks.h"

#include <string>
#include <vector>

namespace omnibus::testing {

struct CoinLog final : CoinBurst {
  std::vector<std::string> bursts;

  CoinLog() { ProgressionHooks::coinSpawner = this; }
  ~CoinLog() { ProgressionHooks::coinSpawner = nullptr; }
  CoinLog(const CoinLog&) = delete;
  CoinLog& operator=(const CoinLog&) = delete;

  void SpawnCoins(CoinType type, int count) override {
    bursts.push_back((type == CoinType::Gem ? "Gem " : "Coin ") + std::to_string(count));
  }
};

}  // namespace omnibus::testing
