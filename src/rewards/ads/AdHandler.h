#pragma once
// The one place where an advert is asked for and where its reward is paid. It lives for the
// whole run (kept across scene loads), brings up the advert provider and the analytics services
// at start, keeps one rewarded video loaded, shows it for a stated reason, and once the video
// was watched to the end pays that reason's reward, notes which button asked, and reports the
// success. It also holds the edition the game runs as, and counts the time-travel cooldown down.
//
// The rewarded and interstitial slots are RewardedsHandler and InterstitialsHandler on the same
// object; interstitials are loaded but never shown.

#include "platform/core/Behaviour.h"
#include "platform/events/Notification.h"
#include "simulation/hooks/SimulationHooks.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace omnibus {

class InterstitialsHandler;
class RewardedsHandler;

/// The kinds of advert a readiness question can be about.
enum class AdType : std::int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

/// The first live object becomes `instance` and survives scene loads (and registers as the
/// simulation's golden-bus advert); a later one destroys its object. Needs a RewardedsHandler
/// and an InterstitialsHandler on its object (otherwise std::logic_error when it wakes).
class AdHandler : public Behaviour, public GoldenBusAdvert {
 public:
  /// The edition the game is built for: English for the worldwide stores, or Chinese.
  enum class PublishVersion : std::int32_t { Global = 0, Orvale = 1 };
  /// Which screen element asked for the advert: for the analytics and the time-travel cooldown.
  enum class SourceButton : std::int32_t {
    WelcomeBack = 0,
    LevelUp = 1,
    AirDrop = 2,
    ProfitBoost = 3,
    TimeTravel = 4,
    RushHour = 5,
    SpeedBoost = 6,
    Nothing = 7,
  };
  /// What a video watched to the end pays.
  enum class RewardReason : std::int32_t {
    Nothing = 0,
    ProfitBoost = 1,
    SpeedBoost = 2,
    Bonus = 3,             ///< Money, a third of it when the video cannot be shown.
    FreeReward_Bonus = 4,  ///< Money, nothing when the video cannot be shown.
    RushHour = 5,
    GoldenBus = 6,
  };

  /// Least seconds between an advert and an interstitial; only the interstitial request would
  /// read it, and that request never shows one.
  static constexpr float AD_INTERVAL = 120;
  /// Game seconds between two readiness polls, the first one that long after start.
  static constexpr float kPollSeconds = 5;
  /// Profit-boost seconds a profit-boost advert pays.
  static constexpr float kProfitBoostSeconds = 7200;
  /// Preference key of the time-travel cooldown (real seconds, float).
  static constexpr const char* kTimeTravelCooldownKey = "TimeTravelCooldown";
  /// Real seconds of time-travel cooldown a time-travel advert starts.
  static constexpr float kTimeTravelCooldownSeconds = 600;

  static inline AdHandler* instance = nullptr;
  /// Raised on every write of the rewarded video's readiness (SetRewardedReady).
  static inline Notification OnRewardedStatusChanged;

  InterstitialsHandler* Interstitials = nullptr;  ///< On the same object, found when it wakes.
  RewardedsHandler* Rewardeds = nullptr;          ///< On the same object, found when it wakes.
  float lastAdTime = 0;          ///< Real time (Time::unscaledTime) the last advert ended.
  bool rewardConfirmed = false;  ///< The viewer earned the reward of the video on screen.
  double bonusAmount = 0;        ///< Money of the reasons Bonus and FreeReward_Bonus.
  SourceButton CurrentSource = SourceButton::Nothing;  ///< Set by SetAdSourceOnClick.
  RewardReason reason = RewardReason::Nothing;
  /// The keys the mediation adapter is started with. [Limit: 32 hexadecimal digits each]
  std::string adapterKey1;
  std::string adapterKey2;

  /// The edition; Global unless the start of the game chose another. Never changed in play.
  static PublishVersion CurrentVersion() { return currentVersion_; }
  /// Chooses the edition, before any scene is built.
  static void SetCurrentVersion(PublishVersion version) { currentVersion_ = version; }

  /// A rewarded video is loaded and not yet opened.
  static bool isRewardedReady() { return isRewardedReady_; }
  /// Stores the readiness, raises OnRewardedStatusChanged and logs "Rewarded status: True"
  /// (or False).
  static void SetRewardedReady(bool ready);

  // The requests: each sets the reason (and the money, where given), then shows the loaded
  // video; without one nothing happens and the reason waits for the next request.
  void ShowRewardedAdForProfitBoost();
  void ShowRewardedAdForSpeedBoost();
  /// [Limit: amount >= 0] Money.
  void ShowRewardedAd(double amount);
  /// [Limit: amount >= 0] Money.
  void ShowRewardedAdForFreeReward(double amount);
  void ShowRewardedAdForRushHour();
  void ShowRewardedAdForGoldenBus() override;
  /// Shows nothing: the game has no interstitial adverts on screen.
  void ShowInterstitial() {}
  /// Does nothing: the game has no banners.
  void ShowBannerAd() {}

  /// Interstitial: one is loaded; Rewarded: the rewarded slot holds a loaded video (asked of
  /// the slot, not of isRewardedReady); Banner: false; any other value: true.
  bool isAdReady(AdType type) const;
  /// Starts a new load when no rewarded video is ready.
  void CheckRewardeds();
  void SetLastAdTime();

  /// The video was closed: pays the reason's reward if it was watched to the end, then reports
  /// the success. From RewardedsHandler, on the frame after the close.
  void PayReward();
  /// The video could not be shown: a Bonus pays a third of its money, anything else nothing.
  void PayRewardOnFail();

  /// "WelcomeBack", "Levelup", "Airdrop", "ProfitBoost", "TimeTravel", "RushHour",
  /// "SpeedBoost": how the source's analytics events begin; empty for Nothing and other values.
  static std::string_view EventPrefix(SourceButton source);
  /// The source's key among the configured attribution tokens (its enumerator's name); empty for
  /// Nothing and other values.
  static std::string_view TokenKey(SourceButton source);

  void Awake() override;
  void Start() override;
  /// Counts the time-travel cooldown down on real time.
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  /// The advert provider finished starting: the first loads, then the poll.
  void OnAdsInitialised();
  void SendSuccessEvents(SourceButton source);
  /// Writes the cooldown as counted to the preference store.
  void StoreCooldown();

  static inline PublishVersion currentVersion_ = PublishVersion::Global;
  static inline bool isRewardedReady_ = false;

  /// The cooldown as counted this frame; the preference store gets it once per whole second
  /// (and on focus loss and quit), since every preference write replaces a file on disk.
  float cooldown_ = 0;
  /// What this handler last wrote or read of the preference: a different value there was set
  /// by someone else (an advert payout, a purchase, the load step) and is taken over.
  float storedCooldown_ = 0;
  bool cooldownRead_ = false;
};

}  // namespace omnibus
