/*
 * Counts the saved profit boost down on unscaled time and, while the profit-boost panel is open,
 * shows what is left. AddProfitBoost only raises the saved figure; the next Update notices the
 * change and counts on from there.
 */
#include "rewards/boosts/BoostManager.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/upgrades/UpgradesManager.h"
#include "rewards/ads/AdHandler.h"
#include "rewards/buttons/AdButton.h"
#include "shell/main/GameUI.h"
#include "shell/sound/UI_SoundManager.h"

#include <string>

namespace omnibus {
namespace {

void RefreshUpgradeValues() {
  if (UpgradesManager::instance != nullptr) UpgradesManager::instance->UpdateBuildingAppearances();
}

/// Whatever the language, a full boost takes no more adverts. An open button is left to its
/// AdButton, which makes it usable once a video is loaded.
void SetButtonOpen(Button& button, bool open) {
  AdButton* advert = button.gameObject().GetComponent<AdButton>();
  if (!open) {
    // Disabled first: AdButton drops its subscription then, so a later change of readiness cannot
    // make the button usable again.
    if (advert != nullptr) advert->SetEnabled(false);
    button.interactable = false;
  } else if (advert != nullptr) {
    advert->SetEnabled(true);
  } else {
    button.interactable = true;
  }
}

}  // namespace

void BoostManager::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void BoostManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BoostManager::Update() {
  if (instance != this) return;
  float& remaining = PersistData::LiveGameData().Boosts.ProfitBoostDuration;
  // A figure other than the last one written came from elsewhere, so the exact count restarts from
  // it; otherwise the next write would undo the added time.
  if (remaining != writtenRemaining_) exactRemaining_ = remaining;
  if (remaining > 0) {
    exactRemaining_ -= Time::unscaledDeltaTime();
    // The last step may pass zero: 0.01 left less a frame of 0.02 gives -0.01, which sends the
    // next frame into the branch below.
    remaining = static_cast<float>(exactRemaining_);
  } else if (remaining != 0) {
    // The frame after the boost ran out: once, the ticket values lose their doubling.
    remaining = 0;
    RefreshUpgradeValues();
  }
  // Noted after either branch, so this method's own write is not taken for an outside change,
  // which would round the exact count to a float every frame.
  writtenRemaining_ = remaining;
  // The countdown above runs on any screen; only the widgets wait for the panel.
  if (GameUI::instance == nullptr || GameUI::instance->CurrentState != GameUI::State::ProfitBoostPanel) return;
  UpdatePanel(remaining);
}

std::string_view BoostManager::ButtonLabel(float remaining, std::string_view language) {
  const bool chinese = language == "zh";
  if (!chinese && language != "en") return {};
  // The higher limit comes first, since a value above it is above the lower one too: 27500 reads
  // MAXED, 26000 MAX TIMER, and exactly 25200 still ADD 2 HOURS.
  if (remaining > kMaxedAbove) return chinese ? "最大" : "MAXED";
  if (remaining > kMaxTimerAbove) return chinese ? "计时" : "MAX TIMER";
  return chinese ? "增加2小时" : "ADD 2 HOURS";
}

void BoostManager::UpdatePanel(float remaining) {
  if (RemainingProfitBoostTimeText != nullptr) {
    RemainingProfitBoostTimeText->text = remaining > 0 ? GameUI::FormatTime(remaining) : "0s";
  }
  const std::string_view label = ButtonLabel(remaining, PlayerPrefs::GetString("Language", ""));
  if (!label.empty() && AddProfitBoostButtonText != nullptr) AddProfitBoostButtonText->text = label;
  if (AddProfitBoostButton != nullptr) SetButtonOpen(*AddProfitBoostButton, remaining <= kMaxedAbove);
  if (RemaningProfitBoostProgress != nullptr) {
    // Set without notifying, so the slider's listeners do not take a redraw for a player's move;
    // 14400 of 28800 shows 0.5.
    RemaningProfitBoostProgress->SetValueWithoutNotify(remaining / kProfitBoostCap);
  }
}

void BoostManager::AddProfitBoost(float seconds) {
  if (ProfitBoostClaimEffect != nullptr) {
    // Off and on again, so an addition during the last one's sparkle plays it anew.
    ProfitBoostClaimEffect->SetActive(false);
    ProfitBoostClaimEffect->SetActive(true);
  }
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::LevelUp);
  float& remaining = PersistData::LiveGameData().Boosts.ProfitBoostDuration;
  remaining += seconds;
  // Time beyond the cap is lost: 25000 + 7200 = 32200 is stored as 28800.
  if (remaining >= kProfitBoostCap) remaining = kProfitBoostCap;
  RefreshUpgradeValues();
}

void BoostManager::WatchAdFor3HrsBoost() {
  if (AdHandler::instance != nullptr) AdHandler::instance->ShowRewardedAdForProfitBoost();
}

}  // namespace omnibus
