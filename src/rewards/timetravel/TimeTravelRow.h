#pragma once
// One row of the time-travel panel: the income of a fixed span of time, paid at once, either for
// gems or for watching an advert. Advert rows share one cooldown of real time, the preference
// "TimeTravelCooldown", which the advert flow starts and counts down (also across restarts); a
// gem row is always on offer.

#include "platform/core/Behaviour.h"

#include <cstdint>
#include <string>

namespace omnibus {

class BuyWithGemButton;
class RewardButton;
class Text;

/// Sits on the row's object, inside the panel, so it is enabled each time the panel opens.
/// Needs the economy core whenever it is enabled or pays. Every scene reference must be set
/// before the row is first enabled.
class TimeTravelRow : public Behaviour {
 public:
  /// The preference holding the seconds of cooldown left; absent or <= 0: advert rows are on offer.
  static constexpr const char* kCooldownKey = "TimeTravelCooldown";
  /// Real seconds an advert row stays locked after its video.
  static constexpr float kCooldownSeconds = 600;
  /// Coins flown after a gem row pays.
  static constexpr int kPayoutCoins = 25;

  /// The span of income the row pays. Seconds. [Limit: >= 0]
  std::int32_t TravelInSeconds = 60;
  /// The price of a gem row. Gems. [Limit: >= 0]
  std::int32_t GemCost = 10;
  Text* TravelDurationText = nullptr;  ///< "Travel N minutes and get".
  Text* TravelProfitText = nullptr;    ///< "+" and the money the span earns.
  /// True: an advert row (WatchButton); false: a gem row (BuyButton).
  bool watchAdToBuy = false;
  /// A gem row's button; its buyMethod is bound to PayTravelProfit.
  BuyWithGemButton* BuyButton = nullptr;
  /// An advert row's button: asks for the video that pays the amount it holds.
  RewardButton* WatchButton = nullptr;
  Text* CooldownText = nullptr;  ///< An advert row's time left while the cooldown runs.

  /// The span line of `seconds`, in whole minutes (rounded down), in English or (`chinese`) Chinese.
  static std::string DurationLabel(int seconds, bool chinese);

  /// Starts the advert rows' cooldown, kCooldownSeconds.
  void WatchToTravelClick();
  /// Pays the span's income now, without level progress, and flies kPayoutCoins coins.
  void PayTravelProfit();

  /// Writes the span and its income as they are now (they stay until the panel opens again) and
  /// shows the row's button: the gem price, or the advert and its amount unless the cooldown runs.
  void OnEnable() override;
  /// An advert row follows the cooldown: its time left, or the button once it is over.
  void Update() override;

 private:
  void FollowCooldown();
};

}  // namespace omnibus
