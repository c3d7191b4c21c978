/*
 * Turns a click into a payment by the configured mode. The two immediate modes add the amount to
 * the balance here, while the rewarded mode only hands the amount to the advert flow.
 */
#include "rewards/buttons/RewardButton.h"

#include "platform/ui/Text.h"
#include "rewards/ads/AdHandler.h"
#include "shell/main/GameUI.h"
#include "simulation/LiveCity.h"
#include "state/money/MoneyFormat.h"

#include <stdexcept>

namespace omnibus {

void RewardButton::SetAmount(double amount) {
  _amount = amount;
  if (amountText != nullptr) amountText->text = MoneyFormat::Default(amount);
}

void RewardButton::Start() {
  _button = gameObject().GetComponent<Button>();
  if (_button == nullptr) {
    throw std::logic_error("RewardButton on \"" + gameObject().name + "\" needs a Button on the same object");
  }
  clickToken_ = _button->onClick.AddListener([this] { GiveReward(); });
}

void RewardButton::OnDestroy() {
  if (clickToken_ != 0) _button->onClick.RemoveListener(clickToken_);
}

void RewardButton::GiveReward() {
  if (SpawnCoins && CloseDialogAfterClick && GameUI::instance != nullptr) GameUI::instance->DialogClose();
  // Tested after the close above, so with this off a click can still close the panel but neither
  // pays nor asks for an advert.
  if (!playSound) return;
  AdHandler* ads = AdHandler::instance;
  switch (ShowAdAfterClick) {
    case ShowAd::NoAds:
      LiveEconomy().AddToBalance(_amount, EffectLevelProgress);
      break;
    case ShowAd::Interstitial:
      if (ads != nullptr) ads->ShowInterstitial();
      // Paid without waiting for the interstitial, and also when there is no AdHandler.
      LiveEconomy().AddToBalance(_amount, EffectLevelProgress);
      break;
    case ShowAd::Rewarded:
      if (ads == nullptr) break;
      if (payOnFail) {
        ads->ShowRewardedAd(_amount);
      } else {
        ads->ShowRewardedAdForFreeReward(_amount);
      }
      break;
  }
}

}  // namespace omnibus
