/*
 * Takes a rewarded advert from request to payout. A request stores its reason and money, then asks
 * the rewarded slot to show its video. The slot's notifications set rewardConfirmed, and on the
 * frame after the close the slot calls PayReward, which pays by reason, clears the request and
 * reports it under CurrentSource. Awake has to come first, as it finds both slots and settles
 * which object is the instance. Apart from this, Update counts the time-travel cooldown in memory
 * and writes it to the preferences sparingly.
 */
#include "rewards/ads/AdHandler.h"

#include "platform/ads/RewardedVideoAd.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/config/GameConfig.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "progression/statistics/PlayStatistics.h"
#include "rewards/ads/InterstitialsHandler.h"
#include "rewards/ads/RewardedsHandler.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/buttons/AdRewardCollectButton.h"
#include "shell/main/GameUI.h"
#include "simulation/bus/BusManager.h"
#include "state/money/MoneyFormat.h"
#include "state/persistence/PersistData.h"

#include <cmath>
#include <stdexcept>

namespace omnibus {
namespace {

// Treats a destroyed singleton like an absent one, so callers need only a single null test.
template <class T>
T* Live(T* singleton) {
  return singleton != nullptr && !singleton->IsDestroyed() ? singleton : nullptr;
}

bool ChineseChosen() { return PlayerPrefs::GetString("Language", "en") == "zh"; }

// Used in event names; without a persistence singleton the index falls back to 0, so a name can
// still be built.
int ActiveCityIndex() {
  PersistData* game = Live(PersistData::instance);
  return game != nullptr ? game->GameData.ActiveCityIndex : 0;
}

void ShowRewardMessage(const std::string& message, GameUI::AdRewardType type) {
  if (GameUI* ui = Live(GameUI::instance)) ui->ShowAdRewardInfo(message, type);
}

/// The provider as the configuration in force describes it.
RewardedVideoSettings ProviderSettings(const AdsConfig& ads) {
  RewardedVideoSettings settings;
  settings.fillDelay = ads.latency;
  // The configuration gives the share of loads that succeed, the provider wants the share that
  // fail: a fill of 0.75 becomes a failure rate of 0.25.
  settings.loadFailureRate = 1 - ads.fill;
  settings.displayFailureRate = ads.showFail;
  settings.videoSeconds = ads.length;
  return settings;
}

}  // namespace

void AdHandler::SetRewardedReady(bool ready) {
  // Stored before the raise, so a listener that asks isRewardedReady already gets the new value.
  isRewardedReady_ = ready;
  OnRewardedStatusChanged.Raise();
  Log::Info(ready ? "Rewarded status: True" : "Rewarded status: False");
}

void AdHandler::Awake() {
  // Both slots are looked up before the singleton is settled, so a later duplicate without them
  // throws as well.
  Rewardeds = gameObject().GetComponent<RewardedsHandler>();
  Interstitials = gameObject().GetComponent<InterstitialsHandler>();
  if (Rewardeds == nullptr || Interstitials == nullptr) {
    throw std::logic_error("AdHandler on \"" + gameObject().name +
                           "\" needs a RewardedsHandler and an InterstitialsHandler on the same object");
  }
  if (Live(instance) == nullptr) {
    DontDestroyOnLoad(gameObject());
    instance = this;
    SimulationHooks::goldenBusAdvert = this;
  } else if (instance != this) {
    Destroy(gameObject());
  }
}

void AdHandler::OnDestroy() {
  // A duplicate that goes away must not clear the registration or the readiness of the surviving
  // instance.
  if (instance != this) return;
  instance = nullptr;
  // A new game (a new World) starts with nothing loaded.
  isRewardedReady_ = false;
  // Cleared only while it still points here, so an advert registered by someone else in the
  // meantime stays.
  if (SimulationHooks::goldenBusAdvert == this) SimulationHooks::goldenBusAdvert = nullptr;
}

void AdHandler::Start() {
  // Keeps a duplicate from configuring the provider again and starting a second poll.
  if (instance != this) return;
  Log::Info("Social services started");
  // The settings go in before OnAdsInitialised asks for the first adverts, so the first loads
  // already follow them.
  World::current().system<RewardedVideoProvider>().SetSettings(ProviderSettings(GameConfig::Current().ads));
  Log::Info("Advert mediation started with adapter key 1");
  Log::Info("Advert mediation started with adapter key 2");
  Log::Info("Design-event analytics started");
  // The local provider is ready at once; a network's would call back when it is.
  OnAdsInitialised();
}

void AdHandler::OnAdsInitialised() {
  Log::Info("Advert provider initialised");
  Rewardeds->CreateAndLoadRewardedAd();
  Interstitials->RequestInterstitial();
  // A failed load leaves the readiness false and does not retry by itself; this poll is what tries
  // again.
  InvokeRepeating("CheckRewardeds", [this] { CheckRewardeds(); }, kPollSeconds, kPollSeconds);
}

// Readiness is also false while a video is on screen, so the poll can replace the slot's advert
// during playback; RewardedsHandler::Drop keeps the playing one alive until it closes.
void AdHandler::CheckRewardeds() {
  if (!isRewardedReady()) Rewardeds->CreateAndLoadRewardedAd();
}

void AdHandler::SetLastAdTime() { lastAdTime = Time::unscaledTime(); }

bool AdHandler::isAdReady(AdType type) const {
  switch (type) {
    case AdType::Interstitial: return Interstitials != nullptr && Interstitials->IsLoaded();
    case AdType::Rewarded: return Rewardeds != nullptr && Rewardeds->IsLoaded();
    case AdType::Banner: return false;
  }
  return true;
}

void AdHandler::ShowRewardedAdForProfitBoost() {
  // Set before Show because the slot's failure handling and PayReward both read the reason to
  // decide what to pay.
  reason = RewardReason::ProfitBoost;
  Log::Info("Attempting to show rewarded for -*-Profit Boost-*-");
  Rewardeds->Show();
}

void AdHandler::ShowRewardedAdForSpeedBoost() {
  reason = RewardReason::SpeedBoost;
  Rewardeds->Show();
}

void AdHandler::ShowRewardedAd(double amount) {
  bonusAmount = amount;
  reason = RewardReason::Bonus;
  Log::Info("Attempting to show rewarded for -*-Bonus Money-*-");
  Rewardeds->Show();
}

void AdHandler::ShowRewardedAdForFreeReward(double amount) {
  // Same money payout as Bonus once watched, but a separate reason, so that a video that fails to
  // show pays nothing.
  reason = RewardReason::FreeReward_Bonus;
  bonusAmount = amount;
  Rewardeds->Show();
}

void AdHandler::ShowRewardedAdForRushHour() {
  reason = RewardReason::RushHour;
  Rewardeds->Show();
}

void AdHandler::ShowRewardedAdForGoldenBus() {
  reason = RewardReason::GoldenBus;
  Rewardeds->Show();
}

void AdHandler::PayReward() {
  // Closed before the end: the request stays as it was until the next one.
  if (!rewardConfirmed) return;
  PlayStatistics::AdvertWatched();
  // Only money asked for by the welcome-back button counts as offline earnings; the same reason
  // from another button does not.
  if (CurrentSource == SourceButton::WelcomeBack && reason == RewardReason::Bonus) {
    PlayStatistics::OfflineEarningsCollected(bonusAmount);
  }
  // Written to the preference and not to cooldown_: the next Update sees a value it did not store
  // and starts counting from 600.
  if (CurrentSource == SourceButton::TimeTravel) PlayerPrefs::SetFloat(kTimeTravelCooldownKey, kTimeTravelCooldownSeconds);
  AdRewardCollectButton* collect = Live(AdRewardCollectButton::instance);
  // The profit boost and the golden bus take effect right here. Speed, money and rush hour instead
  // set up the collect button and show a message.
  switch (reason) {
    case RewardReason::ProfitBoost:
      if (BoostManager* boosts = Live(BoostManager::instance)) boosts->AddProfitBoost(kProfitBoostSeconds);
      break;
    case RewardReason::SpeedBoost:
      // Without a GameUI to show the message, this case leaves the collect button untouched too,
      // unlike money and rush hour.
      if (Live(GameUI::instance) == nullptr) break;
      if (collect != nullptr) collect->SetButtonTypeToSpeedBonus();
      ShowRewardMessage(ChineseChosen() ? "60秒内双倍加速升级速度" : "Everything will be x2 speed for 60 seconds",
                        GameUI::AdRewardType::SpeedBonus);
      break;
    case RewardReason::Bonus:
    case RewardReason::FreeReward_Bonus:
      if (collect != nullptr) collect->SetButtonTypeToMoney(bonusAmount);
      ShowRewardMessage((ChineseChosen() ? "你获得了 " : "You got ") + MoneyFormat::Default(bonusAmount) + "!",
                        GameUI::AdRewardType::Money);
      break;
    case RewardReason::RushHour:
      if (collect != nullptr) collect->SetButtonTypeToRushHour();
      ShowRewardMessage(ChineseChosen() ? "你成功吸引了100+位客人!" : "You attracted +100 passengers!",
                        GameUI::AdRewardType::RushHour);
      break;
    case RewardReason::GoldenBus:
      if (BusManager* buses = Live(BusManager::instance)) buses->isGoldenBusInQueue = true;
      break;
    case RewardReason::Nothing:
      break;
  }
  // Clearing the confirmation and the request keeps a later close from paying this reward a second
  // time.
  rewardConfirmed = false;
  reason = RewardReason::Nothing;
  bonusAmount = 0;
  SendSuccessEvents(CurrentSource);
  // Reset only after the report, which takes its event names and token from this source.
  CurrentSource = SourceButton::Nothing;
}

// Pays without a watched video, so it neither counts an advert as watched nor sends success
// events. A bonus of 900 pays 300.
void AdHandler::PayRewardOnFail() {
  if (reason != RewardReason::Bonus) return;
  const double third = bonusAmount / 3;
  if (CurrentSource == SourceButton::WelcomeBack) PlayStatistics::OfflineEarningsCollected(third);
  if (AdRewardCollectButton* collect = Live(AdRewardCollectButton::instance)) collect->SetButtonTypeToMoney(third);
  ShowRewardMessage("You got " + MoneyFormat::Default(third) + "!\nBecause video wasn't available",
                    GameUI::AdRewardType::Money);
  rewardConfirmed = false;
  reason = RewardReason::Nothing;
  bonusAmount = 0;
}

void AdHandler::SendSuccessEvents(SourceButton source) {
  const std::string_view prefix = EventPrefix(source);
  if (prefix.empty()) {
    // A paid advert that no button claimed still counts once for attribution.
    Analytics::AttributionEvent("");
    return;
  }
  // An air drop claimed in city 2 gives "Airdrop_AdSuccess:City2".
  const std::string name = std::string(prefix) + "_AdSuccess:City" + std::to_string(ActiveCityIndex());
  Analytics::DesignEvent(name);
  Analytics::LogEvent(name);
  const AnalyticsConfig::Tokens& tokens = GameConfig::Current().analytics.adSourceTokens;
  const auto token = tokens.find(TokenKey(source));
  // A source without a configured token still sends its attribution event, with an empty token.
  Analytics::AttributionEvent(token != tokens.end() ? token->second : std::string());
}

// The views refer to string literals, so they stay valid for the whole run.
std::string_view AdHandler::EventPrefix(SourceButton source) {
  switch (source) {
    case SourceButton::WelcomeBack: return "WelcomeBack";
    case SourceButton::LevelUp: return "Levelup";
    case SourceButton::AirDrop: return "Airdrop";
    case SourceButton::ProfitBoost: return "ProfitBoost";
    case SourceButton::TimeTravel: return "TimeTravel";
    case SourceButton::RushHour: return "RushHour";
    case SourceButton::SpeedBoost: return "SpeedBoost";
    case SourceButton::Nothing: break;
  }
  return {};
}

// Kept apart from EventPrefix because the spellings differ: "LevelUp" and "AirDrop" here,
// "Levelup" and "Airdrop" there. Swapping the two would miss the configured tokens or rename the
// events.
std::string_view AdHandler::TokenKey(SourceButton source) {
  switch (source) {
    case SourceButton::WelcomeBack: return "WelcomeBack";
    case SourceButton::LevelUp: return "LevelUp";
    case SourceButton::AirDrop: return "AirDrop";
    case SourceButton::ProfitBoost: return "ProfitBoost";
    case SourceButton::TimeTravel: return "TimeTravel";
    case SourceButton::RushHour: return "RushHour";
    case SourceButton::SpeedBoost: return "SpeedBoost";
    case SourceButton::Nothing: break;
  }
  return {};
}

void AdHandler::Update() {
  if (instance != this) return;
  const float stored = PlayerPrefs::GetFloat(kTimeTravelCooldownKey, 0);
  // The first frame takes the saved value. After that, a difference means another writer changed
  // the preference, and its value replaces the count.
  if (!cooldownRead_ || stored != storedCooldown_) {
    cooldown_ = stored;
    storedCooldown_ = stored;
    cooldownRead_ = true;
  }
  // Once the count is at or below zero, nothing more is counted or written until a new cooldown
  // appears in the preference.
  if (!(cooldown_ > 0)) return;
  // The value before the step shows whether a whole second was crossed: 599.01 to 598.99 is
  // written, 598.99 to 598.97 is not. The last step, say 0.01 to -0.01, crosses from 0 to -1, so
  // the expiry is stored as well.
  const float before = cooldown_;
  cooldown_ -= Time::unscaledDeltaTime();
  // Every reader shows whole seconds or asks whether it ran out: one write per second serves.
  if (std::floor(cooldown_) != std::floor(before)) StoreCooldown();
}

void AdHandler::StoreCooldown() {
  // Before the first Update cooldown_ is still 0, and writing it would wipe the saved cooldown.
  if (!cooldownRead_ || cooldown_ == storedCooldown_) return;
  PlayerPrefs::SetFloat(kTimeTravelCooldownKey, cooldown_);
  // Remembered after the write, so that Update does not take this handler's own value for someone
  // else's.
  storedCooldown_ = cooldown_;
}

void AdHandler::OnApplicationFocus(bool hasFocus) {
  // Saves the part of a second counted since the last write, as the game may not run again after
  // losing focus.
  if (!hasFocus && instance == this) StoreCooldown();
}

void AdHandler::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus && instance == this) StoreCooldown();
}

void AdHandler::OnApplicationQuit() {
  if (instance == this) StoreCooldown();
}

}  // namespace omnibus
