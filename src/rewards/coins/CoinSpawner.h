#pragma once
// The flying coins: after a payout, coin or gem icons pop up on the screen one after another and
// fly into their counter. The payer books the money or gems itself; the icons only show it.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "progression/hooks/ProgressionHooks.h"
#include "state/model/CoinType.h"

#include <vector>

namespace omnibus {

class CoinToMeter;
class RectTransform;

/// The pool of one icon type.
struct Coin {
  CoinType type = CoinType::Coin;
  /// The pooled icons, switched off while idle; not owned. Its size caps a burst.
  std::vector<CoinToMeter*> coins;
};

/// The first to wake is `instance` and the progression's coin burst (ProgressionHooks); a later
/// one is left in place but ignored. Put it on an object that stays active: each burst is a
/// routine of it and ends with it.
///
/// The overlay's space: the icons lie on `overlay`, a layer stretched over the whole screen, and
/// are anchored at its centre, so a position on it counts canvas units (the 1080 x 1920
/// reference's pixels) from the screen's centre, x to the right and y up.
class CoinSpawner : public Behaviour, public CoinBurst {
 public:
  static inline CoinSpawner* instance = nullptr;

  float timeBetweenSpawns = 0.05f;  ///< Game seconds between two icons of one burst. [Limit: >= 0]
  std::vector<Coin> coinTypes;      ///< One entry per type; a type without one shows nothing.
  RectTransform* overlay = nullptr;  ///< The layer the icons lie on (see above); not owned.

  /// Up to `amount` icons of `type`, at random spots of the screen, one every
  /// timeBetweenSpawns, each flying to its counter; and the Unlock sound. Icons still busy with
  /// an earlier burst are skipped, so a burst can show fewer than asked, never more than the pool.
  void SpawnCoins(CoinType type, int amount) override;
  /// The same, every icon appearing within a unit of `SpawnSourcePos`, a point in the overlay's
  /// space (SpawnPointOf gives a widget's).
  void SpawnCoins(CoinType type, int amount, Vector3 SpawnSourcePos);
  /// The centre of `widget` (on any canvas laid out at the same reference) in the overlay's
  /// space; the canvas point less the overlay's centre without an overlay.
  Vector3 SpawnPointOf(const RectTransform& widget) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void StartBurst(CoinType type, int amount, bool positioned, Vector3 at);
  Routine Burst(std::size_t pool, int amount, bool positioned, Vector3 at);
};

}  // namespace omnibus
