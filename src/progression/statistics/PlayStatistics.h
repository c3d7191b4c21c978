#pragma once
// The player's statistics: figures counted as things happen (a ticket paid, a video watched to
// the end, offline earnings reaching the balance) or sampled from the game every frame (time
// played, the best income per minute, the level, the cities reached), and kept under the
// preference key "PlayStatistics", never in the save file.
//
// The counting calls are inline and reach memory only, so the station, the advert flow and the
// save can make them every frame, from below this module, without touching a file or the heap.
// The figures go to the preference store whenever a stretch of play ends: the scene is left,
// the game loses the focus, is paused or quits. Never in between: a preference write rewrites
// the whole file and syncs it, allocating as it goes, and a frame of steady play (the autosave's
// included) allocates nothing.

#include "platform/core/Behaviour.h"
#include "progression/statistics/PlayFigures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace omnibus {

/// Lives in each city scene, built before the persistence singleton so that it is awake when
/// the load pays the offline earnings. The first live object registers itself as `instance` and
/// reads the stored figures; a later one destroys its object. Needs the economy core and the
/// persistence singleton for the sampled figures; without them it only counts time.
class PlayStatistics : public Behaviour {
 public:
  /// Preference key of the stored figures (text, see PlayFigures.h).
  static constexpr const char* kPrefKey = "PlayStatistics";
  /// The most real time one frame adds to the time played: a longer frame was a stall (the
  /// machine asleep, the process stopped), not play. [seconds]
  static constexpr float kLongestFrame = 1;

  static inline PlayStatistics* instance = nullptr;

  /// The figures as counted so far, this frame's included.
  PlayFigures figures;

  // The counting calls; each does nothing while no statistics object is live.

  /// A passenger paid a ticket of `amount` (money) in city `city` (its index). A city other
  /// than the one "this city" meant starts this city's figures again. A non-finite or negative
  /// amount counts the passenger only.
  static void TicketPaid(int city, double amount) {
    PlayStatistics* self = Live();
    if (self == nullptr) return;
    self->ReachCity(city);
    PlayFigures& f = self->figures;
    ++f.passengersCity;
    ++f.passengersAll;
    AddMoney(f.ticketsCity, amount);
    AddMoney(f.ticketsAll, amount);
  }
  /// A rewarded video was watched to the end.
  static void AdvertWatched() {
    if (PlayStatistics* self = Live()) ++self->figures.advertsWatched;
  }
  /// Offline earnings of `amount` (money) reached the balance. Zero, negative (a clock set back
  /// takes money away, which is not an earning) and non-finite amounts count nothing.
  static void OfflineEarningsCollected(double amount) {
    if (PlayStatistics* self = Live()) AddMoney(self->figures.offlineCollected, amount);
  }
  /// Writes the figures to the preference store unless they are what it holds already.
  void Store();

  void Awake() override;
  void Start() override;
  /// Adds the frame's real time while the game has the focus and is not paused, and samples
  /// the game.
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;

 private:
  static PlayStatistics* Live() { return instance != nullptr && !instance->IsDestroyed() ? instance : nullptr; }
  /// Money sums stay finite, so that they read back as stored.
  static void AddMoney(double& sum, double amount) {
    if (!(amount > 0) || !std::isfinite(amount)) return;
    sum = std::min(sum + amount, DBL_MAX);
  }
  /// "This city" becomes `city`, its figures at 0 when it was another one.
  void ReachCity(int city) {
    if (city == figures.city) return;
    figures.city = city;
    figures.passengersCity = 0;
    figures.ticketsCity = 0;
  }
  /// The level, the city, the cities reached and the income, from the game being played.
  void Sample();

  bool focused_ = true;
  bool paused_ = false;
  std::string stored_;  ///< What the preference store holds, as last read or written.
};

}  // namespace omnibus
