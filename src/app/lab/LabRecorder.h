#pragma once
// Keeps the balance lab's record (LabRecord.h) of the game it plays, reading the game as it
// runs: each arrival in a city, the level-ups and the quests claimed there, and a sample of the
// balance and the income about once a game minute. It only reads; it never changes the game.

#include "app/lab/LabRecord.h"
#include "platform/events/Subscription.h"

#include <chrono>

namespace omnibus {

class LabRecorder {
 public:
  static constexpr double kSampleSeconds = 60;  ///< Game seconds between samples.
  static constexpr double kCheckSeconds = 1;    ///< Game seconds between looks at the level and quests.

  /// Writes into `record`, which must outlive it.
  explicit LabRecorder(LabRecord& record);

  /// Call between frames, at game time `now` (seconds).
  void Step(double now);
  /// Closes the city being played at `now`, with a last sample.
  void Finish(double now);

  /// The number (1 to 9) of the city being played; 0 before the first arrival and while a
  /// loading screen shows.
  int city() const { return playing_ ? record_.cities.back().number : 0; }
  /// A click of the lab's bought `item` in the city being played.
  void Purchased(LabItem item);

  /// While one lives, rises of the balance are rewards the lab's own click collected, not
  /// earnings; the level and the quests are looked at again after it. [Limit: one at a time]
  class OwnClick {
   public:
    explicit OwnClick(LabRecorder& recorder) : recorder_(recorder) {
      recorder_.ownClick_ = true;
      recorder_.checkSoon_ = true;
    }
    ~OwnClick() { recorder_.ownClick_ = false; }
    OwnClick(const OwnClick&) = delete;
    OwnClick& operator=(const OwnClick&) = delete;

   private:
    LabRecorder& recorder_;
  };

 private:
  void Arrive(double now);
  void Check(double now);
  void Sample(double now);
  void Close(double now);
  void BalanceChanged();

  LabRecord& record_;
  Subscription sceneLoaded_;
  Subscription balanceChanged_;
  bool sceneChanged_ = false;
  bool playing_ = false;
  bool ownClick_ = false;
  bool checkSoon_ = false;  ///< Look at the level and quests at the next step.
  double nextCheck_ = 0;
  double nextSample_ = 0;
  double lastSampleAt_ = 0;
  std::chrono::steady_clock::time_point arrivedAt_;  ///< Wall time of the arrival.
  double lastBalance_ = 0;
  double earned_ = 0;  ///< Since the last sample. Money.
  int lastLevel_ = 0;
  int lastQuest_ = 0;
};

}  // namespace omnibus
