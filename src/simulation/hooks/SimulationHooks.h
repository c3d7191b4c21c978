#pragma once
// What the station simulation asks of the game's other subsystems (sound, haptics, quests,
// adverts, the main screen). Each of those registers itself here when it starts and clears its
// pointer when it goes away; while a pointer is empty the simulation simply skips that call, the
// way a tap works without a pulse on a device without haptics.

#include <string>

namespace omnibus {

/// The two sounds the station plays.
enum class StationSound { Coins, Horn };

class StationSoundPlayer {
 public:
  virtual void PlaySound(StationSound sound) = 0;

 protected:
  ~StationSoundPlayer() = default;
};

class HapticPulses {
 public:
  /// The short pulse of a hurried passenger.
  virtual void LightImpact() = 0;
  /// The pulse of a tapped bus or pedestrian.
  virtual void Selection() = 0;

 protected:
  ~HapticPulses() = default;
};

class QuestEventListener {
 public:
  /// Quest progress may have moved: a passenger was called out to a bus, something was bought or
  /// built, or the quest panel opens.
  virtual void OnQuestRelatedEvent() = 0;

 protected:
  ~QuestEventListener() = default;
};

class GoldenBusAdvert {
 public:
  /// Shows the rewarded video whose reward queues the golden bus.
  virtual void ShowRewardedAdForGoldenBus() = 0;

 protected:
  ~GoldenBusAdvert() = default;
};

class DangerZonePopUp {
 public:
  /// Writes `text` into the main screen's danger-zone pop-up and shows the pop-up.
  virtual void ShowDangerZonePopUp(const std::string& text) = 0;

 protected:
  ~DangerZonePopUp() = default;
};

/// Something configured on a scene object that plays once per call (a particle burst).
class PlayableEffect {
 public:
  virtual void Play() = 0;

 protected:
  ~PlayableEffect() = default;
};

struct SimulationHooks {
  static inline StationSoundPlayer* sounds = nullptr;
  static inline HapticPulses* haptics = nullptr;
  static inline QuestEventListener* quests = nullptr;
  static inline GoldenBusAdvert* goldenBusAdvert = nullptr;
  static inline DangerZonePopUp* dangerZonePopUp = nullptr;
};

}  // namespace omnibus
