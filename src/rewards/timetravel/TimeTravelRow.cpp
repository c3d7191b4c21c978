/*
 * Turns a span of seconds into money at the current profit rate and offers it for gems or an
 * advert. OnEnable fills in the texts and picks the button; after that Update keeps an advert row
 * in step with the stored cooldown. PayTravelProfit reads the profit rate afresh when it pays.
 */
#include "rewards/timetravel/TimeTravelRow.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/hooks/ProgressionHooks.h"
#include "progression/purchase/BuyWithGemButton.h"
#include "rewards/buttons/RewardButton.h"
#include "shell/main/GameUI.h"
#include "simulation/LiveCity.h"
#include "state/money/MoneyFormat.h"

namespace omnibus {

std::string TimeTravelRow::DurationLabel(int seconds, bool chinese) {
  // Whole-number division: 150 seconds reads as 2 minutes, anything under 60 as 0.
  const std::string minutes = std::to_string(seconds / 60);
  return chinese ? "时空旅行 " + minutes + " 分钟，获得" : "Travel " + minutes + " minutes and get";
}

// The key is shared, so an enabled advert row locks at its next FollowCooldown, whichever row was
// clicked.
void TimeTravelRow::WatchToTravelClick() { PlayerPrefs::SetFloat(kCooldownKey, kCooldownSeconds); }

void TimeTravelRow::PayTravelProfit() {
  GameHandler& economy = LiveEconomy();
  economy.AddToBalance(economy.ProfitPerSecond() * TravelInSeconds, false);
  if (ProgressionHooks::coinSpawner != nullptr) ProgressionHooks::coinSpawner->SpawnCoins(CoinType::Coin, kPayoutCoins);
}

void TimeTravelRow::OnEnable() {
  const double amount = LiveEconomy().ProfitPerSecond() * TravelInSeconds;
  TravelDurationText->text = DurationLabel(TravelInSeconds, PlayerPrefs::GetString("Language") == "zh");
  TravelProfitText->text = "+" + MoneyFormat::Default(amount);
  if (watchAdToBuy) {
    BuyButton->gameObject().SetActive(false);
    WatchButton->SetAmount(amount);
    FollowCooldown();
  } else {
    BuyButton->gameObject().SetActive(true);
    WatchButton->gameObject().SetActive(false);
    BuyButton->SetAmount(GemCost);
  }
}

void TimeTravelRow::Update() {
  if (watchAdToBuy) FollowCooldown();
}

void TimeTravelRow::FollowCooldown() {
  // A missing preference reads as 0, which puts the button on offer. The time left is only read
  // here, not counted down.
  const float cooldown = PlayerPrefs::GetFloat(kCooldownKey, 0);
  const bool cooling = cooldown > 0;
  WatchButton->gameObject().SetActive(!cooling);
  CooldownText->gameObject().SetActive(cooling);
  if (cooling) CooldownText->text = GameUI::FormatTime(cooldown);
}

}  // namespace omnibus
