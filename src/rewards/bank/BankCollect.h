#pragma once
// The built bank's bonus: every 35 to 50 seconds of game time it offers a collect button that
// pays a slice of the income when tapped.

#include "platform/core/Behaviour.h"

namespace omnibus {

class GameObject;
class PlayableEffect;
class Text;

/// On the built bank's object: it runs only while the bank is built and shown, and the timer
/// starts again from 20 each time the object starts. Needs the economy core when collecting.
class BankCollect : public Behaviour {
 public:
  float rewardMultiplier = 1;           ///< Scales the payout.
  GameObject* PopUp = nullptr;          ///< Shown over the bank after a collection; optional.
  Text* PopUpText = nullptr;            ///< The amount collected, as money text; optional.
  PlayableEffect* MoneyParticle = nullptr;  ///< The money burst of a collection; optional.
  GameObject* CollectButton = nullptr;  ///< The tappable button over the bank; optional.
  /// Game seconds: the centre of the drawn interval, which runs from 5 below to 10 above it.
  float INITIAL_INTERVAL = 40;
  float Interval = 0;  ///< Game seconds between two offers; drawn at start and at each offer.
  float timer = 20;    ///< Game seconds counted towards Interval; keeps running while offered.

  /// Draws the first Interval, so the first offer comes 15 to 30 s after the start.
  void Start() override;
  /// Offers the button once timer reaches Interval (and draws the next one); else counts on.
  void Update() override;
  /// A bank that goes out of sight takes its offer with it.
  void OnDisable() override;
  /// Bound to CollectButton: pays ProfitPerSecond x Interval / 10 x rewardMultiplier (without
  /// level progress), shows the amount over the bank with the money burst, the success pulse and
  /// the Unlock sound, and hides the button.
  void CollectReward();

 private:
  float DrawInterval() const;
};

}  // namespace omnibus
