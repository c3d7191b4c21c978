#pragma once
// The VIP section: a gem reward once a day. The preference "Subs1Timer" holds the seconds since
// the last claim; it runs on real time here (the speed boost does not hurry it) and the load
// step adds the time the game was closed, so a first start (no timer yet) and any day away
// leave the reward ready.

#include "platform/core/Behaviour.h"

namespace omnibus {

class GameObject;
class Text;

/// The first live object registers itself as `instance`; a later one is left in place but
/// ignored by callers. Sits on an object that stays active while the game plays (the section
/// itself is inside a panel), so the timer runs while the panel is closed. Needs the economy core
/// when a reward is claimed. Every scene reference must be set before it starts.
class SubscriptionUI : public Behaviour {
 public:
  /// The preference holding the seconds since the last claim. [Limit: >= 0]
  static constexpr const char* kTimerKey = "Subs1Timer";

  GameObject* VIPRewards = nullptr;      ///< The section; shown at the start.
  Text* remainingTimeText = nullptr;     ///< The time left, or "Ready!".
  GameObject* ClaimButton = nullptr;     ///< Shown only while the reward is ready.
  static constexpr float claimInterval = 86400;  ///< One day. Seconds.
  bool timerActive = false;              ///< The timer ran in the previous frame.
  static inline SubscriptionUI* instance = nullptr;
  /// Optional: the badge on the button that opens the section's panel, shown while ready.
  GameObject* NotificationBadge = nullptr;

  /// Real seconds the timer runs on before it is written to the preference again: the store
  /// replaces its file on every change, which every frame would make a disk write per frame.
  static constexpr float kWriteEverySeconds = 1;

  /// Seconds since the last claim (0 when no timer is stored), including those not written yet.
  float currentTimer() const;
  /// Seconds until the reward is ready; <= 0 once it is.
  float remainingTimeInSeconds() const { return claimInterval - currentTimer(); }

  /// Shows the section.
  void UpdateState();
  /// "Ready!" and the claim button (and the badge) once ready, else the time left alone.
  void UpdateUI();
  /// Pays `count` gems, flies as many gem icons and starts the day again. [Limit: count >= 0]
  void ClaimReward(int count);
  /// Makes the reward ready now.
  void MakeRewardReady();
  /// Starts the day from 0.
  void ResetTimer();

  void Awake() override;
  void Start() override;
  /// Advances the timer by the frame's real seconds while the reward is not ready; draws the
  /// ready state once, in the frame the timer gets there.
  void Update() override;
  /// The timer is written out whenever the game may be left or reloaded, so the load step that
  /// adds the time away starts from it.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void WriteTimer();

  float unwritten_ = 0;  ///< Real seconds the timer ran on since it was last written. [Limit: >= 0]
};

}  // namespace omnibus
