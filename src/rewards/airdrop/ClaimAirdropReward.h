#pragma once
// What an air-drop claim does besides its payout: the plane's cooldown and, for the free first
// claim, the coins and the end of the plane's tutorial.

#include "platform/core/Behaviour.h"

namespace omnibus {

class Button;

/// Needs a Button on its own object; its listener is added when the component starts.
class ClaimAirdropReward : public Behaviour {
 public:
  /// Coins flown by the free claim.
  static constexpr int kTutorialCoins = 15;

  bool isTutorialRewardButton = false;  ///< The free first air drop.
  Button* _button = nullptr;            ///< Found at start.

  void Start() override;
  /// Starts the plane's cooldown; the free claim also flies kTutorialCoins coins and completes
  /// the plane's tutorial.
  void Claim();
};

}  // namespace omnibus
