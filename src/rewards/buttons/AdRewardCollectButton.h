#pragma once
// The collect button of the advert reward panel: after a video it pays what the advert won
// (the money, rush hour or the speed boost), then hides the panel. The advert flow prepares its
// kind and amount before the panel opens.

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

#include <cstdint>

namespace omnibus {

class RandomlyRepeatActivate;

/// The first one to wake is `instance`. Needs `_button` configured before it wakes.
class AdRewardCollectButton : public Behaviour {
 public:
  enum class CollectButtonType : std::int32_t { Money = 0, RushHour = 1, SpeedBonus = 2 };
  /// Coins flown from the button after money is collected.
  static constexpr int kCoins = 20;
  /// Real seconds the speed-boost button waits on top of its usual wait after a speed bonus:
  /// as long as the boost runs.
  static constexpr float kSpeedBonusSeconds = 60;

  static inline AdRewardCollectButton* instance = nullptr;

  CollectButtonType CurrentType = CollectButtonType::Money;
  double _amount = 0;         ///< Money of the kind Money. [Limit: >= 0]
  Button* _button = nullptr;  ///< The collect button (configured).
  /// The random activators of the main screen's speed-boost and rush-hour buttons (optional).
  RandomlyRepeatActivate* SpeedButtonActivator = nullptr;
  RandomlyRepeatActivate* RushHourActivator = nullptr;

  /// [Limit: amount >= 0] Money.
  void SetButtonTypeToMoney(double amount);
  void SetButtonTypeToRushHour();
  void SetButtonTypeToSpeedBonus();

  /// The click: pays the prepared kind, then hides the advert reward panel.
  void PayReward();

  /// Takes the instance and registers PayReward on `_button`.
  void Awake() override;
  void OnDestroy() override;

 private:
  ClickEvent::Token clickToken_ = 0;
};

}  // namespace omnibus
