#pragma once
// The profit boost: ticket income doubled while BoostModel.ProfitBoostDuration counts down on
// real time, so the speed boost does not shorten it, and the profit-boost panel that shows how
// much is left and offers two more hours for an advert.

#include "platform/core/Behaviour.h"
#include "state/persistence/PersistData.h"

#include <string_view>

namespace omnibus {

class Button;
class GameObject;
class Slider;
class Text;

/// The first live object to wake registers itself as `instance`; a later one is left in place
/// but does nothing, so a boost never counts down twice. Needs the persistence singleton once
/// frames run; every scene reference may be left empty (that part of the panel is skipped).
class BoostManager : public Behaviour {
 public:
  static constexpr float kAdvertBoostSeconds = 7200;                   ///< Added by one boost advert.
  static constexpr float kProfitBoostCap = PersistData::MAX_BOOST_TIME;  ///< Seconds; 28800.
  /// Above this the panel's button reads "MAX TIMER": another advert would pass the cap.
  static constexpr float kMaxTimerAbove = 25200;
  /// Above this the button reads "MAXED" and is switched off.
  static constexpr float kMaxedAbove = 27000;

  static inline BoostManager* instance = nullptr;

  /// Asks for a profit-boost advert; also carries an AdButton, switched off while "MAXED".
  Button* AddProfitBoostButton = nullptr;
  Text* AddProfitBoostButtonText = nullptr;
  /// Switched on each time boost time is added; it hides itself.
  GameObject* ProfitBoostClaimEffect = nullptr;
  Slider* RemaningProfitBoostProgress = nullptr;  ///< The boost left against the cap, 0 to 1.
  Text* RemainingProfitBoostTimeText = nullptr;

  /// The claim effect, the LevelUp sound, then `seconds` more boost, capped at kProfitBoostCap,
  /// and the upgrade panel's values redrawn with the boosted ticket. [Limit: seconds >= 0]
  void AddProfitBoost(float seconds);
  /// The panel button's action: asks for a profit-boost advert, which pays kAdvertBoostSeconds.
  void WatchAdFor3HrsBoost();

  /// The button's label for `remaining` seconds of boost in `language` ("en" or "zh"); empty
  /// for another language, whose label is left as it is.
  static std::string_view ButtonLabel(float remaining, std::string_view language);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdatePanel(float remaining);

  /// The countdown kept in double: a float of hours cannot hold a frame's sixtieth of a second,
  /// and would lose about a second a minute. The saved float is the nearest to it.
  double exactRemaining_ = 0;
  /// The float last written, to notice when a load, an advert or a tool has changed it since.
  float writtenRemaining_ = 0;
};

}  // namespace omnibus
