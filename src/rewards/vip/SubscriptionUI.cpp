/*
 * Keeps a timer in two parts, the stored preference and the seconds in unwritten_, and
 * currentTimer returns their sum. Update adds each frame's time to the part in memory, and
 * WriteTimer moves it into the store. UpdateUI derives the button, badge and text from the sum, so
 * a claim resets the timer before it redraws.
 */
#include "rewards/vip/SubscriptionUI.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "progression/hooks/ProgressionHooks.h"
#include "shell/main/GameUI.h"
#include "simulation/LiveCity.h"

namespace omnibus {

float SubscriptionUI::currentTimer() const { return PlayerPrefs::GetFloat(kTimerKey, 0) + unwritten_; }

void SubscriptionUI::MakeRewardReady() {
  unwritten_ = 0;
  PlayerPrefs::SetFloat(kTimerKey, claimInterval);
}

void SubscriptionUI::ResetTimer() {
  // Seconds not yet written belong to the old day; kept, they would count towards the new one.
  unwritten_ = 0;
  PlayerPrefs::SetFloat(kTimerKey, 0);
}

void SubscriptionUI::WriteTimer() {
  if (unwritten_ == 0) return;
  // The sum already includes unwritten_, so that is cleared only afterwards: cleared first, its
  // seconds would be lost; left standing, they would count twice.
  PlayerPrefs::SetFloat(kTimerKey, currentTimer());
  unwritten_ = 0;
}

void SubscriptionUI::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void SubscriptionUI::OnDestroy() {
  WriteTimer();
  if (instance == this) instance = nullptr;
}

void SubscriptionUI::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) WriteTimer();
}

void SubscriptionUI::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) WriteTimer();
}

void SubscriptionUI::OnApplicationQuit() { WriteTimer(); }

void SubscriptionUI::Start() {
  UpdateState();
  UpdateUI();
}

void SubscriptionUI::UpdateState() { VIPRewards->SetActive(true); }

void SubscriptionUI::UpdateUI() {
  const float remaining = remainingTimeInSeconds();
  const bool ready = remaining <= 0;
  ClaimButton->SetActive(ready);
  if (NotificationBadge != nullptr) NotificationBadge->SetActive(ready);
  remainingTimeText->text = ready ? "Ready!" : GameUI::FormatTime(remaining);
}

void SubscriptionUI::Update() {
  if (remainingTimeInSeconds() > 0) {
    // Lets the branch below run once when the time is up. A reward that is ready from the start
    // leaves this false and keeps what Start drew.
    timerActive = true;
    unwritten_ += Time::unscaledDeltaTime();
    if (unwritten_ >= kWriteEverySeconds) WriteTimer();
    UpdateUI();
  } else if (timerActive) {
    // The store says ready too, should the game end before it is next written.
    WriteTimer();
    UpdateUI();
    timerActive = false;
  }
}

void SubscriptionUI::ClaimReward(int count) {
  LiveEconomy().AddGemToBalance(count);
  if (ProgressionHooks::coinSpawner != nullptr) ProgressionHooks::coinSpawner->SpawnCoins(CoinType::Gem, count);
  ResetTimer();
  UpdateUI();
}

}  // namespace omnibus
