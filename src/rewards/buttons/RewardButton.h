#pragma once
// A panel button worth a money amount: it pays the amount at once, or asks for a rewarded video
// whose collect button pays it afterwards, as configured. Needs a Button on the same object.

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

#include <cstdint>

namespace omnibus {

class Text;

class RewardButton : public Behaviour {
 public:
  /// How a click pays.
  enum class ShowAd : std::int32_t {
    NoAds = 0,         ///< At once.
    Interstitial = 1,  ///< At once (the interstitial it asks for shows nothing).
    Rewarded = 2,      ///< After a rewarded video, through the advert reward panel.
  };

  double _amount = 0;        ///< Money the button stands for. [Limit: >= 0]
  Text* amountText = nullptr;  ///< Shows the amount (configured; may be empty).
  /// Rewarded only: a video that cannot be shown still pays a third (the Bonus reason), rather
  /// than nothing (FreeReward_Bonus).
  bool payOnFail = true;
  ShowAd ShowAdAfterClick = ShowAd::NoAds;
  /// The open panel closes on click when this and SpawnCoins are both set.
  bool CloseDialogAfterClick = true;
  bool SpawnCoins = true;
  /// A payment at once counts toward the level bar.
  bool EffectLevelProgress = true;
  /// Off, a click pays nothing at all.
  bool playSound = true;

  /// Stores `amount` and writes it into amountText as money text. [Limit: >= 0] Money.
  void SetAmount(double amount);
  /// The click: closes the panel, then pays or asks for the video.
  void GiveReward();

  /// Registers GiveReward on the button.
  void Start() override;
  void OnDestroy() override;

 private:
  Button* _button = nullptr;
  ClickEvent::Token clickToken_ = 0;
};

}  // namespace omnibus
