/*
 * Counts game time towards a drawn interval, then shows the collect button and draws the next
 * interval. A tap pays out by the current Interval and restarts the count.
 */
#include "rewards/bank/BankCollect.h"

#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VibrationManager.h"
#include "simulation/LiveCity.h"
#include "simulation/hooks/SimulationHooks.h"
#include "state/money/MoneyFormat.h"

namespace omnibus {

float BankCollect::DrawInterval() const { return Random::Range(INITIAL_INTERVAL - 5, INITIAL_INTERVAL + 10); }

void BankCollect::Start() { Interval = DrawInterval(); }

void BankCollect::Update() {
  if (timer >= Interval) {
    timer = 0;
    // CollectReward pays by this fresh draw, not by the interval just waited out: at 100 a second,
    // a draw of 42 and a multiplier of 1, a tap pays 100 x 42 / 10 = 420.
    Interval = DrawInterval();
    if (CollectButton != nullptr) CollectButton->SetActive(true);
  } else {
    timer += Time::deltaTime();
  }
}

void BankCollect::OnDisable() {
  if (CollectButton != nullptr) CollectButton->SetActive(false);
}

void BankCollect::CollectReward() {
  // The count restarts at the tap, so the next offer is a full Interval away.
  timer = 0;
  if (CollectButton != nullptr) CollectButton->SetActive(false);
  GameHandler& economy = LiveEconomy();
  const double amount = economy.ProfitPerSecond() * static_cast<double>(Interval) / 10 *
                        static_cast<double>(rewardMultiplier);
  economy.AddToBalance(amount, false);
  if (PopUpText != nullptr) PopUpText->text = MoneyFormat::Default(amount);
  if (PopUp != nullptr) PopUp->SetActive(true);
  if (MoneyParticle != nullptr) MoneyParticle->Play();
  if (VibrationManager::instance != nullptr) VibrationManager::instance->TriggerSuccess();
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::Unlock);
}

}  // namespace omnibus
