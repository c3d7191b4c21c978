/*
 * Holds a prepared reward until the button's click pays it and closes the advert reward panel. One
 * of the SetButtonType methods has to run before the click, as PayReward acts on whatever kind and
 * amount are stored.
 */
#include "rewards/buttons/AdRewardCollectButton.h"

#include "platform/ui/RectTransform.h"
#include "rewards/coins/CoinSpawner.h"
#include "shell/main/GameUI.h"
#include "shell/sound/UI_SoundManager.h"
#include "simulation/LiveCity.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/decor/DecorBehaviours.h"

#include <stdexcept>

namespace omnibus {

void AdRewardCollectButton::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
  if (_button == nullptr) {
    throw std::logic_error("AdRewardCollectButton on \"" + gameObject().name + "\" needs its _button configured");
  }
  clickToken_ = _button->onClick.AddListener([this] { PayReward(); });
}

void AdRewardCollectButton::OnDestroy() {
  if (instance == this) instance = nullptr;
  // A token of 0 means Awake did not get as far as registering, and _button may then be null.
  if (clickToken_ != 0) _button->onClick.RemoveListener(clickToken_);
}

void AdRewardCollectButton::SetButtonTypeToMoney(double amount) {
  CurrentType = CollectButtonType::Money;
  _amount = amount;
}

void AdRewardCollectButton::SetButtonTypeToRushHour() {
  CurrentType = CollectButtonType::RushHour;
  // Clears an earlier money figure; PayReward does not read it for this kind.
  _amount = 0;
}

void AdRewardCollectButton::SetButtonTypeToSpeedBonus() {
  CurrentType = CollectButtonType::SpeedBonus;
  _amount = 0;
}

void AdRewardCollectButton::PayReward() {
  switch (CurrentType) {
    case CollectButtonType::SpeedBonus:
      if (GameUI::instance != nullptr) GameUI::instance->isSpeedBoostActive = true;
      // The negative start puts 60 seconds ahead of the usual wait, so the button stays away while
      // the boost runs.
      if (SpeedButtonActivator != nullptr) SpeedButtonActivator->SetTimer(-kSpeedBonusSeconds);
      break;
    case CollectButtonType::RushHour:
      if (CrowdManager::instance != nullptr) CrowdManager::instance->StartRushHour();
      if (RushHourActivator != nullptr) RushHourActivator->ResetTimer();
      break;
    case CollectButtonType::Money:
      // The false keeps this payment out of the level progress.
      LiveEconomy().AddToBalance(_amount, false);
      // The coins burst from the button itself.
      if (CoinSpawner::instance != nullptr) {
        // Without a RectTransform there is no canvas place to convert, so the coins appear at
        // random spots instead.
        if (const auto* rect = _button->gameObject().GetComponent<RectTransform>()) {
          CoinSpawner::instance->SpawnCoins(CoinType::Coin, kCoins, CoinSpawner::instance->SpawnPointOf(*rect));
        } else {
          CoinSpawner::instance->SpawnCoins(CoinType::Coin, kCoins);
        }
      }
      if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::Coins);
      break;
  }
  if (GameUI::instance != nullptr) GameUI::instance->HideAdRewardInfo();
}

}  // namespace omnibus
